/*
 * Draws a bar over the control's background whose filled part is the value's share of the range
 * from min to max. Attributes set the range, the direction and the fill colour.
 */
#include "kit/Progress.h"

#include <QPainter>
#include <QString>
#include <algorithm>

#include "kit/Painting.h"

namespace ui {

void Progress::SetValue(double value) {
  if (value == value_) return;
  value_ = value;
  Invalidate();
}

void Progress::SetAttribute(const std::u16string& name, const std::u16string& value) {
  const double number = QString::fromStdU16String(value).toDouble();
  if (name == u"value") SetValue(number);
  else if (name == u"min") min_ = number;
  else if (name == u"max") max_ = number;
  else if (name == u"hor") horizontal_ = ParseBool(value);
  else if (name == u"progresscolor") progressColor_ = ParseColor(value);
  else return Control::SetAttribute(name, value);
  // Every recognised attribute forces a redraw; unknown names return early once the base has
  // handled them.
  Invalidate();
}

void Progress::Paint(QPainter& painter) {
  Control::Paint(painter);
  if (!IsVisible() || !progressColor_ || max_ <= min_) return;
  // With min 0, max 200 and value 50 the share is 0.25; values outside the range clamp to an empty
  // or a full bar.
  const double share = std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
  const UiRect& pos = GetPos();
  QRect fill = ToQRect(pos);
  if (horizontal_) {
    fill.setWidth(static_cast<int>(pos.Width() * share + 0.5));
  } else {
    // Vertical bars grow upward from the bottom edge.
    fill.setTop(pos.bottom - static_cast<int>(pos.Height() * share + 0.5));
  }
  painter.fillRect(fill, ToQColor(*progressColor_));
}

}  // namespace ui
