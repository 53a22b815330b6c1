#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <cstdint>
#include <string>

#include "kit/Attributes.h"
#include "kit/GlobalManager.h"

class QPainter;

// Drawing helpers shared by the controls; kit-internal.
namespace ui {

inline QRect ToQRect(const UiRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline QColor ToQColor(std::uint32_t argb) { return QColor::fromRgba(argb); }

QFont MakeFont(const FontSpec& spec);
// The measures of a line of text in the font: its height and where its baseline lies. The theme's
// face alone decides them, whatever face draws a language's Chinese or Japanese characters: that
// face has taller lines of its own, which would squeeze the layout of that language alone until its
// options no longer fit their rows. Its glyphs fit the theme face's line.
QFontMetricsF LineMetrics(const FontSpec& spec);

// The mark around the control that has the keyboard focus.
void PaintFocusMark(QPainter& painter, const UiRect& area);

// Draws `image` (a path relative to `folder`) into `area` as its settings say.
void PaintImage(QPainter& painter, const UiRect& area, const ImageSpec& image, const std::string& folder);

}  // namespace ui
