#pragma once

#include <QColor>
#include <QFont>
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

// The mark around the control that has the keyboard focus.
void PaintFocusMark(QPainter& painter, const UiRect& area);

// Draws `image` (a path relative to `folder`) into `area` as its settings say.
void PaintImage(QPainter& painter, const UiRect& area, const ImageSpec& image, const std::string& folder);

}  // namespace ui
