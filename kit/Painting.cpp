#include "kit/Painting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace ui {
namespace {

// Repeats `source` over `target` across, down or both; an axis that is not tiled is stretched.
void PaintTiled(QPainter& painter, const QRect& target, const QImage& image, const QRect& source, bool xtiled,
                bool ytiled) {
  const int stepX = xtiled ? source.width() : target.width();
  const int stepY = ytiled ? source.height() : target.height();
  if (stepX <= 0 || stepY <= 0) return;
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  for (int y = target.top(); y <= target.bottom(); y += stepY) {
    for (int x = target.left(); x <= target.right(); x += stepX) {
      painter.drawImage(QRect(x, y, stepX, stepY), image, source);
    }
  }
  painter.restore();
}

// Nine parts: the corners keep their size, the edges stretch along, the middle both ways.
void PaintWithCorners(QPainter& painter, const QRect& target, const QImage& image, const QRect& source,
                      const UiRect& corner) {
  const int sx[4] = {source.left(), source.left() + corner.left, source.right() + 1 - corner.right, source.right() + 1};
  const int sy[4] = {source.top(), source.top() + corner.top, source.bottom() + 1 - corner.bottom, source.bottom() + 1};
  const int tx[4] = {target.left(), target.left() + corner.left, target.right() + 1 - corner.right, target.right() + 1};
  const int ty[4] = {target.top(), target.top() + corner.top, target.bottom() + 1 - corner.bottom, target.bottom() + 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QRect from(QPoint(sx[column], sy[row]), QPoint(sx[column + 1] - 1, sy[row + 1] - 1));
      const QRect to(QPoint(tx[column], ty[row]), QPoint(tx[column + 1] - 1, ty[row + 1] - 1));
      if (from.isValid() && to.isValid()) painter.drawImage(to, image, from);
    }
  }
}

// The theme's font as it names it, without the face of the text language.
QFont ThemeFace(const FontSpec& spec) {
  QFont font(spec.face == u"system" || spec.face.empty() ? QStringLiteral("Sans Serif")
                                                         : QString::fromStdU16String(spec.face));
  font.setPixelSize(std::max(1, spec.size));
  font.setBold(spec.bold);
  font.setUnderline(spec.underline);
  return font;
}

}  // namespace

QFont MakeFont(const FontSpec& spec) {
  QFont font = ThemeFace(spec);
  // What the theme's face lacks comes in the glyph forms of the text language.
  const std::u16string& fallback = GlobalManager::GetFallbackFace();
  if (!fallback.empty()) font.setFamilies({font.family(), QString::fromStdU16String(fallback)});
  return font;
}

QFontMetricsF LineMetrics(const FontSpec& spec) { return QFontMetricsF(ThemeFace(spec)); }

void PaintFocusMark(QPainter& painter, const UiRect& area) {
  // Dotted, in the theme's default text colour, which the theme keeps readable on its windows.
  QPen pen(ToQColor(GlobalManager::GetColor(u"textdefaultcolor").value_or(0xFFFFFFFFu)));
  pen.setStyle(Qt::DotLine);
  painter.save();
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(ToQRect(area).adjusted(0, 0, -1, -1));
  painter.restore();
}

void PaintImage(QPainter& painter, const UiRect& area, const ImageSpec& spec, const std::string& folder) {
  if (spec.empty()) return;
  const QImage* image = GlobalManager::GetImage(folder + QString::fromStdU16String(spec.file).toStdString());
  if (!image || image->isNull()) return;
  QRect source = image->rect();
  if (spec.source) source = source.intersected(ToQRect(*spec.source));
  QRect target = ToQRect(area);
  if (spec.dest) target = ToQRect(*spec.dest).translated(area.left, area.top);
  if (source.isEmpty() || target.isEmpty()) return;

  painter.save();
  painter.setOpacity(std::clamp(spec.fade, 0, 255) / 255.0);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const UiRect& c = spec.corner;
  if (spec.xtiled || spec.ytiled) {
    PaintTiled(painter, target, *image, source, spec.xtiled, spec.ytiled);
  } else if (c.left || c.top || c.right || c.bottom) {
    PaintWithCorners(painter, target, *image, source, c);
  } else {
    painter.drawImage(target, *image, source);
  }
  painter.restore();
}

}  // namespace ui
