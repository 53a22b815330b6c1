#pragma once

#include <memory>
#include <vector>

#include "kit/Control.h"

// Containers. A Box lays each child out on its own inside the box's area (by margin and
// alignment); an HBox puts its children side by side, a VBox one below the other. In every box a
// child with float "true" is placed as in a Box, outside the flow of its siblings.
namespace ui {

class Box : public Control {
 public:
  void Add(std::unique_ptr<Control> child);
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }

  void SetPos(const UiRect& pos) override;
  Control* FindSubControl(const std::u16string& name) override;
  Control* FindControlAt(int x, int y) override;
  void VisitControls(const std::function<void(Control*)>& visit) override;
  void SetWindow(Window* window) override;
  void Paint(QPainter& painter) override;

 protected:
  // Places the children that take part in the flow; `area` is the box without its padding.
  virtual void ArrangeFlow(const UiRect& area);
  // The place of one child inside `area` by its size, margin and alignment.
  static UiRect PlaceAlone(const Control& child, const UiRect& area);

 private:
  std::vector<std::unique_ptr<Control>> children_;
};

class HBox : public Box {
 protected:
  void ArrangeFlow(const UiRect& area) override;
};

class VBox : public Box {
 protected:
  void ArrangeFlow(const UiRect& area) override;
};

}  // namespace ui
