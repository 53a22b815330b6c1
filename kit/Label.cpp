/*
 * Adds label behaviour on top of any control type. Text, font id, text padding, alignment and
 * per-state colours come from attributes. The auto size is measured from the text, and painting
 * draws one line, elided to fit. The font is looked up by id from the theme on every measure and
 * paint, so a theme change shows at the next layout or paint.
 */
#include "kit/Label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "kit/GlobalManager.h"
#include "kit/Painting.h"

namespace ui {

template <typename InheritType>
LabelTemplate<InheritType>::LabelTemplate() {
  // Labels size themselves to their text by default, where a plain control stretches.
  this->fixedWidth_ = kSizeAuto;
  this->fixedHeight_ = kSizeAuto;
}

template <typename InheritType>
void LabelTemplate<InheritType>::SetText(const std::u16string& text) {
  if (text == text_) return;
  text_ = text;
  // New text may change the auto size, so the label asks for a new layout rather than just a
  // repaint.
  this->NeedRelayout();
}

template <typename InheritType>
void LabelTemplate<InheritType>::SetAttribute(const std::u16string& name, const std::u16string& value) {
  if (name == u"text") SetText(value);
  else if (name == u"font") font_ = value;
  else if (name == u"textpadding") textPadding_ = ParseRect(value);
  else if (name == u"align") textAlign_ = ParseHorAlign(value);
  else if (name == u"normaltextcolor") normalTextColor_ = ParseColor(value);
  else if (name == u"hottextcolor") hotTextColor_ = ParseColor(value);
  else if (name == u"pushedtextcolor") pushedTextColor_ = ParseColor(value);
  else if (name == u"disabledtextcolor") disabledTextColor_ = ParseColor(value);
  else return InheritType::SetAttribute(name, value);
  // Unknown names were returned into the base before this line; recognised ones may change the
  // size, so they ask for a new layout.
  this->NeedRelayout();
}

template <typename InheritType>
UiSize LabelTemplate<InheritType>::EstimateContent() const {
  const FontSpec& spec = GlobalManager::GetFont(font_);
  const QFontMetricsF metrics(MakeFont(spec));
  // Width is the text's advance and height is one line from LineMetrics, each rounded up, plus
  // text padding. For example, advance 52.3, line height 17.2 and padding 4 on each side give
  // 61x26.
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdU16String(text_))));
  const int height = static_cast<int>(std::ceil(LineMetrics(spec).height()));
  return {width + textPadding_.left + textPadding_.right, height + textPadding_.top + textPadding_.bottom};
}

template <typename InheritType>
std::uint32_t LabelTemplate<InheritType>::TextColor(State state) const {
  std::optional<std::uint32_t> color;
  // Order: the hot or pushed colour; for disabled, the disabled colour or the theme's
  // textdefaultdisablecolor; then the normal colour, the theme's textdefaultcolor, and finally
  // opaque black. A hot label without a hot colour uses the normal one.
  if (state == State::kHot) color = hotTextColor_;
  else if (state == State::kPushed) color = pushedTextColor_;
  if (state == State::kDisabled) {
    color = disabledTextColor_;
    if (!color) color = GlobalManager::GetColor(u"textdefaultdisablecolor");
  }
  if (!color) color = normalTextColor_;
  if (!color) color = GlobalManager::GetColor(u"textdefaultcolor");
  return color.value_or(0xFF000000u);
}

template <typename InheritType>
void LabelTemplate<InheritType>::PaintText(QPainter& painter) {
  if (text_.empty()) return;
  const UiRect& pos = this->GetPos();
  const QRect area(pos.left + textPadding_.left, pos.top + textPadding_.top,
                   pos.Width() - textPadding_.left - textPadding_.right,
                   pos.Height() - textPadding_.top - textPadding_.bottom);
  // Text padding larger than the control leaves no area, so nothing is drawn.
  if (area.width() <= 0 || area.height() <= 0) return;
  const FontSpec& spec = GlobalManager::GetFont(font_);
  const QFont font = MakeFont(spec);
  // Cut with an ellipsis only what does not fit.
  const QFontMetricsF metrics(font);
  QString text = QString::fromStdU16String(text_);
  if (metrics.horizontalAdvance(text) > area.width()) text = metrics.elidedText(text, Qt::ElideRight, area.width());
  // One line, centred upright on the line of the theme's face.
  const QFontMetricsF line = LineMetrics(spec);
  // The line is centred vertically. For example, area top 10, height 30, line height 18 and ascent
  // 14 give a baseline at 10 + 6 + 14 = 30.
  const double baseline = area.top() + (area.height() - line.height()) / 2 + line.ascent();
  const double room = area.width() - metrics.horizontalAdvance(text);
  // Room is the width left after the elided text, split for centre and given wholly to the left
  // for right alignment.
  const double x = area.left() + (textAlign_ == HorAlign::kCenter  ? room / 2
                                  : textAlign_ == HorAlign::kRight ? room
                                                                   : 0);
  // Save and restore keep this font and pen from reaching later painting on the same painter.
  painter.save();
  painter.setFont(font);
  painter.setPen(ToQColor(TextColor(this->GetState())));
  painter.drawText(QPointF(x, baseline), text);
  painter.restore();
}

// Explicit instantiation for Control, so these template definitions are compiled here.
template class LabelTemplate<Control>;

}  // namespace ui
