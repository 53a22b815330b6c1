#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/Control.h"
#include "kit/Geometry.h"

// Builds a window's control tree from its XML layout file.
namespace ui {

struct Layout {
  std::unique_ptr<Control> root;
  UiSize size;     // the window's size
  UiRect caption;  // insets left, top and right, and the height of the drag area from the top
};

// `xml` is the layout file's text; attributes apply in the order the file writes them. None when
// the text is no layout.
std::optional<Layout> BuildLayout(const std::string& xml);

}  // namespace ui
