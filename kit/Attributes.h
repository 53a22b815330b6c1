#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/Geometry.h"

// Reading of the values of layout and class attributes.
namespace ui {

// "l,t,r,b" with missing numbers as 0.
UiRect ParseRect(const std::u16string& value);
// "w,h"; missing numbers as 0.
UiSize ParseSize(const std::u16string& value);
// A size attribute: a number, "stretch" or "auto".
int ParseLength(const std::u16string& value);
bool ParseBool(const std::u16string& value);
// "#AARRGGBB" (also "#RRGGBB") or the name of a colour of global.xml; none when unknown.
std::optional<std::uint32_t> ParseColor(const std::u16string& value);
HorAlign ParseHorAlign(const std::u16string& value);
VerAlign ParseVerAlign(const std::u16string& value);

// An image attribute: a bare path, or settings such as file='a.png' dest='0,0,16,16' fade='80'.
struct ImageSpec {
  std::u16string file;
  std::optional<UiRect> dest;    // where in the control; the whole control when absent
  std::optional<UiRect> source;  // which part of the image; all of it when absent
  UiRect corner;                 // edges kept unscaled when the image is stretched
  int fade = 255;                // opacity
  bool xtiled = false;
  bool ytiled = false;

  bool empty() const { return file.empty(); }
};

ImageSpec ParseImage(const std::u16string& value);

}  // namespace ui
