// How an image attribute's settings place an image in a control: dest, source, fade, tiling and
// unscaled corners, checked pixel by pixel against the decoded image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "kit/Attributes.h"
#include "kit/GlobalManager.h"
#include "kit/Painting.h"
#include "platform/Quit.h"
#include "tests/support/UiLoop.h"

namespace {

const std::string kFolder = "resources/themes/default/basic/";
const QRgb kCanvas = qRgb(1, 2, 3);

// On a transparent canvas a pixel drawn at full opacity reads back as the image's own.
QImage Paint(const std::u16string& attribute, const ui::UiRect& area, QSize canvasSize, QRgb fill = kCanvas) {
  QImage canvas(canvasSize, QImage::Format_ARGB32);
  canvas.fill(fill);
  QPainter painter(&canvas);
  ui::PaintImage(painter, area, ui::ParseImage(attribute), kFolder);
  painter.end();
  return canvas;
}

// Compared premultiplied, where faint pixels carry little colour.
bool Near(QRgb x, QRgb y) {
  const QRgb a = qPremultiply(x);
  const QRgb b = qPremultiply(y);
  return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
         std::abs(qBlue(a) - qBlue(b)) <= 2 && std::abs(qAlpha(a) - qAlpha(b)) <= 2;
}

const QImage& Source(const char* path) {
  const QImage* image = ui::GlobalManager::GetImage(kFolder + path);
  EXPECT_NE(image, nullptr) << path;
  static const QImage none;
  return image ? *image : none;
}

template <typename Check>
void WithTheme(Check check) {
  testing_support::RunUiLoop([&] {
    check();
    platform::PostQuitMessage(0);
  });
}

TEST(ImagePaint, DestPlacesTheImageInsideTheControlAndLeavesTheRest) {
  WithTheme([] {
    // The check box image at dest 0,0,16,16 of a control at 10,10 that is 40 wide.
    const QImage canvas =
        Paint(u"file='../public/CheckBox/check_yes.png' dest='0,0,16,16'", {10, 10, 50, 26}, {60, 30}, 0);
    const QImage& image = Source("../public/CheckBox/check_yes.png");
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(canvas.pixel(30, 15), 0u);  // right of dest, inside the control
    for (int d : {1, 8, 14}) EXPECT_TRUE(Near(canvas.pixel(10 + d, 10 + d), image.pixel(d, d))) << d;
  });
}

TEST(ImagePaint, FadeLowersTheOpacity) {
  WithTheme([] {
    const QImage full = Paint(u"../public/button/btn_global_blue_80x30_normal.png", {0, 0, 80, 30}, {80, 30});
    const QImage faded =
        Paint(u"file='../public/button/btn_global_blue_80x30_normal.png' fade='80'", {0, 0, 80, 30}, {80, 30});
    const QRgb original = Source("../public/button/btn_global_blue_80x30_normal.png").pixel(40, 15);
    ASSERT_EQ(qAlpha(original), 255);
    EXPECT_EQ(full.pixel(40, 15), original);
    // 80/255 of the image over the canvas colour.
    EXPECT_NEAR(qBlue(faded.pixel(40, 15)), qBlue(original) * 80 / 255 + 3 * 175 / 255, 2);
  });
}

TEST(ImagePaint, SourcePartIsTiledDownAndStretchedAcross) {
  WithTheme([] {
    const QImage& banner = Source("background.png");
    ASSERT_EQ(banner.size(), QSize(800, 190));
    // The source beyond the image is cut to it: 798 by 188 from 2,2. Drawn 798 wide, it keeps its
    // width; down it repeats every 188 pixels.
    const QImage canvas = Paint(u"file='background.png' source='2,2,800,800' xtiled='false' ytiled='true' fade='255'",
                                {0, 0, 798, 400}, {798, 400});
    for (int y : {5, 100}) {
      EXPECT_EQ(canvas.pixel(300, y), banner.pixel(302, y + 2)) << y;
      EXPECT_EQ(canvas.pixel(300, y + 188), banner.pixel(302, y + 2)) << y;
    }
  });
}

TEST(ImagePaint, CornersKeepTheirSize) {
  WithTheme([] {
    const QImage& shadow = Source("../public/bk/bk_shadow.png");
    ASSERT_GE(shadow.width(), 61);
    const QImage canvas =
        Paint(u"file='../public/bk/bk_shadow.png' corner='30,30,30,30'", {0, 0, 300, 200}, {300, 200}, 0);
    const int w = shadow.width();
    const int h = shadow.height();
    for (int d : {2, 10, 25}) {
      EXPECT_TRUE(Near(canvas.pixel(d, d), shadow.pixel(d, d))) << d;
      EXPECT_TRUE(Near(canvas.pixel(299 - d, 199 - d), shadow.pixel(w - 1 - d, h - 1 - d))) << d;
      EXPECT_TRUE(Near(canvas.pixel(d, 100), shadow.pixel(d, h / 2))) << d;  // the left edge stretches down only
    }
  });
}

}  // namespace
