/*
 * Lays out and paints container controls with Qt's painter. SetPos first places each visible
 * floating child alone in the padded area. It then passes the visible non-floating children to
 * ArrangeFlow: a plain Box places each one over the whole area, HBox lines them up left to right
 * and VBox top to bottom, with their lengths from FlowLengths. Hidden children take no room and
 * are not repositioned. The child order matters throughout: later children paint over earlier ones
 * and are hit-tested first.
 */
#include "kit/Box.h"

#include <QPainter>
#include <algorithm>

#include "kit/Painting.h"

namespace ui {
namespace {

// Offset of a part of length `length` with margins `before`/`after` inside `room`.
int AlignedStart(int start, int room, int before, int after, int length, int alignment) {
  // 1 centres the part between the margins, 2 sets it against the far margin, and any other value
  // against the near one; e.g. start 0, room 100, margins 10 and 10, length 20, centred:
  // 0+10+(100-20-20)/2 = 40.
  switch (alignment) {
    case 1:
      return start + before + (room - before - after - length) / 2;
    case 2:
      return start + room - after - length;
    default:
      return start + before;
  }
}

// Stretch takes all of the room, and any other value is taken as given; both are clamped at 0, so
// a room smaller than the margins gives a zero length.
int Resolve(int wanted, int room) { return wanted == kSizeStretch ? std::max(0, room) : std::max(0, wanted); }

// Lengths along the flow: fixed and auto ones as wanted, the rest of the room shared evenly by the
// stretching children (the last takes what the division leaves).
std::vector<int> FlowLengths(const std::vector<Control*>& flow, int room, bool horizontal) {
  std::vector<int> lengths;
  int used = 0;
  int stretching = 0;
  for (Control* child : flow) {
    const UiSize size = child->EstimateSize();
    const int wanted = horizontal ? size.width : size.height;
    const UiRect& m = child->GetMargin();
    // Margins count as used for every child, stretching or not.
    used += horizontal ? m.left + m.right : m.top + m.bottom;
    if (wanted == kSizeStretch) {
      ++stretching;
    } else {
      used += std::max(0, wanted);
    }
    lengths.push_back(wanted);
  }
  // When the fixed children already overflow, no rest is left, the stretchers get 0 and the flow
  // runs past the area.
  int rest = std::max(0, room - used);
  for (int& length : lengths) {
    if (length != kSizeStretch) {
      length = std::max(0, length);
      continue;
    }
    // Each stretcher takes an even share of what is still left; e.g. rest 100 over three gives 33,
    // then 67/2 = 33, then the last takes 34.
    const int share = stretching == 1 ? rest : rest / stretching;
    length = share;
    rest -= share;
    --stretching;
  }
  return lengths;
}

std::vector<Control*> FlowChildren(const std::vector<std::unique_ptr<Control>>& children) {
  std::vector<Control*> flow;
  for (const auto& child : children) {
    // Only visible, non-floating children take part in the flow.
    if (child->IsVisible() && !child->IsFloat()) flow.push_back(child.get());
  }
  return flow;
}

}  // namespace

void Box::Add(std::unique_ptr<Control> child) {
  // The child is tied to this box's window before it joins the list.
  child->SetWindow(GetWindow());
  children_.push_back(std::move(child));
  NeedRelayout();
}

UiRect Box::PlaceAlone(const Control& child, const UiRect& area) {
  const UiSize size = child.EstimateSize();
  const UiRect& m = child.GetMargin();
  // Sizes resolve against the room left inside the child's margins.
  const int width = Resolve(size.width, area.Width() - m.left - m.right);
  const int height = Resolve(size.height, area.Height() - m.top - m.bottom);
  const int x = AlignedStart(area.left, area.Width(), m.left, m.right, width, static_cast<int>(child.GetHorAlign()));
  const int y = AlignedStart(area.top, area.Height(), m.top, m.bottom, height, static_cast<int>(child.GetVerAlign()));
  return {x, y, x + width, y + height};
}

void Box::SetPos(const UiRect& pos) {
  Control::SetPos(pos);
  const UiRect& p = GetPadding();
  const UiRect area{pos.left + p.left, pos.top + p.top, pos.right - p.right, pos.bottom - p.bottom};
  for (const auto& child : children_) {
    // A floating child ignores the flow and its siblings; it is placed alone in the padded area,
    // as a plain Box places all of its children.
    if (child->IsVisible() && child->IsFloat()) child->SetPos(PlaceAlone(*child, area));
  }
  ArrangeFlow(area);
}

void Box::ArrangeFlow(const UiRect& area) {
  for (Control* child : FlowChildren(children_)) child->SetPos(PlaceAlone(*child, area));
}

void HBox::ArrangeFlow(const UiRect& area) {
  const std::vector<Control*> flow = FlowChildren(Children());
  const std::vector<int> widths = FlowLengths(flow, area.Width(), true);
  int x = area.left;
  for (std::size_t i = 0; i < flow.size(); ++i) {
    const UiRect& m = flow[i]->GetMargin();
    x += m.left;
    // Across the flow the child is placed as in a Box, within its own column.
    const UiRect column{x - m.left, area.top, x + widths[i] + m.right, area.bottom};
    UiRect place = PlaceAlone(*flow[i], column);
    place.left = x;
    place.right = x + widths[i];
    flow[i]->SetPos(place);
    // E.g. area.left 0, margins of 5, widths 20 and 30: the first child spans 5..25, x becomes 30,
    // and the second spans 35..65.
    x += widths[i] + m.right;
  }
}

void VBox::ArrangeFlow(const UiRect& area) {
  const std::vector<Control*> flow = FlowChildren(Children());
  const std::vector<int> heights = FlowLengths(flow, area.Height(), false);
  int y = area.top;
  for (std::size_t i = 0; i < flow.size(); ++i) {
    const UiRect& m = flow[i]->GetMargin();
    y += m.top;
    const UiRect row{area.left, y - m.top, area.right, y + heights[i] + m.bottom};
    UiRect place = PlaceAlone(*flow[i], row);
    place.top = y;
    place.bottom = y + heights[i];
    flow[i]->SetPos(place);
    y += heights[i] + m.bottom;
  }
}

Control* Box::FindSubControl(const std::u16string& name) {
  // Depth first, with this box's own name checked before its children's; the first match in child
  // order wins.
  if (Control* self = Control::FindSubControl(name)) return self;
  for (const auto& child : children_) {
    if (Control* found = child->FindSubControl(name)) return found;
  }
  return nullptr;
}

Control* Box::FindControlAt(int x, int y) {
  // A hidden or disabled box hides its whole subtree from hits.
  if (!IsVisible() || !IsEnabled() || !GetPos().Contains(x, y)) return nullptr;
  // Later children are drawn over earlier ones, so they are asked first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (Control* found = (*it)->FindControlAt(x, y)) return found;
  }
  // A point inside the box but on no child gives null, not the box itself.
  return nullptr;
}

void Box::VisitControls(const std::function<void(Control*)>& visit) {
  // Pre-order: the box is visited before its children.
  visit(this);
  for (const auto& child : children_) child->VisitControls(visit);
}

void Box::SetWindow(Window* window) {
  Control::SetWindow(window);
  // Every descendant is moved to the new window along with this box.
  for (const auto& child : children_) child->SetWindow(window);
}

void Box::Paint(QPainter& painter) {
  if (!IsVisible()) return;
  Control::Paint(painter);
  painter.save();
  // Children are clipped to this box's rectangle; save and restore keep that clip from reaching
  // siblings painted later.
  painter.setClipRect(ToQRect(GetPos()), Qt::IntersectClip);
  // Only what lies in the part being repainted.
  const QRectF clip = painter.clipBoundingRect();
  for (const auto& child : children_) {
    // A child entirely outside the clip is skipped without painting.
    if (clip.intersects(ToQRect(child->GetPos()))) child->Paint(painter);
  }
  painter.restore();
}

}  // namespace ui
