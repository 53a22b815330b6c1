// Renders both windows in the four languages to PNG files under the build folder, for a person to
// look at (build/<dir>/screenshots/<window>-<language>.png), and checks what they show: the theme's
// colours where the layouts paint them and the style classes' images at their controls.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "forms/MyUIMainForm.h"
#include "forms/MyUISettingForm.h"
#include "kit/Box.h"
#include "kit/GlobalManager.h"
#include "kit/Label.h"
#include "platform/Quit.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/UiLoop.h"

namespace {

constexpr QRgb kTitleBar = 0xFF232C37;    // bk_wnd_lightcolor
constexpr QRgb kBackground = 0xFF2E3946;  // bk_wnd_darkcolor
constexpr QRgb kStrip = 0xFF2F4056;       // bk_progress_progress

bool Near(QRgb x, QRgb y) {
  return std::abs(qRed(x) - qRed(y)) <= 8 && std::abs(qGreen(x) - qGreen(y)) <= 8 && std::abs(qBlue(x) - qBlue(y)) <= 8;
}

// A theme image as the window would show it over `rect`: stretched to it, over the window's
// background.
QImage ShownOver(const char* image, const ui::UiRect& rect) {
  const QImage* source = ui::GlobalManager::GetImage(ui::GlobalManager::GetThemePath() + image);
  QImage shown(rect.right - rect.left, rect.bottom - rect.top, QImage::Format_ARGB32);
  shown.fill(kBackground);
  if (!source) {
    ADD_FAILURE() << "the theme has no " << image;
    return shown;
  }
  QPainter painter(&shown);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(shown.rect(), *source);
  return shown;
}

// Expects the picture of a window to show the theme image `file` stretched over `rect` at the point
// `x`, `y` of the rectangle, where no text covers it.
void ExpectImageAt(const QImage& picture, const ui::UiRect& rect, const char* file, int x, int y) {
  const QRgb shown = picture.pixel(rect.left + x, rect.top + y);
  const QRgb expected = ShownOver(file, rect).pixel(x, y);
  EXPECT_TRUE(Near(shown, expected)) << file << ": " << QColor(shown).name().toStdString() << " where "
                                     << QColor(expected).name().toStdString() << " was expected";
}

void CheckMainWindow(MyUIMainForm& form, const QImage& picture) {
  EXPECT_EQ(picture.pixel(2, 2), kTitleBar);
  EXPECT_EQ(picture.pixel(792, 300), kBackground);  // beside the main button
  EXPECT_EQ(picture.pixel(3, 385), kStrip);         // the strip, left of its icon
  // Start wears the blue images of its class; its text is in the middle.
  ExpectImageAt(picture, form.ButtonController->GetPos(), "public/button/btn_global_blue_80x30_normal.png", 10, 40);
}

void CheckSettingWindow(MyUISettingForm& setting, const QImage& picture) {
  EXPECT_EQ(picture.pixel(2, 2), kTitleBar);
  EXPECT_EQ(picture.pixel(395, 295), kBackground);
  // A clear box of the check box class, at its dest of 16 by 16 (at 4,4 a ticked one is blue).
  ui::UiRect box = setting.SwitchAutorun->GetPos();
  box.right = box.left + 16;
  box.bottom = box.top + 16;
  ExpectImageAt(picture, box, "public/checkbox/check_no.png", 4, 4);
}

// Every text lies whole within each box that holds it: a box cuts off what overflows it, as a
// language whose lines are taller would make it.
void ExpectTextsWithinTheirBoxes(const ui::Box& box) {
  const ui::UiRect& room = box.GetPos();
  for (const auto& child : box.Children()) {
    if (!child->IsVisible()) continue;
    if (const auto* inner = dynamic_cast<const ui::Box*>(child.get())) {
      ExpectTextsWithinTheirBoxes(*inner);
      continue;
    }
    const auto* label = dynamic_cast<const ui::Label*>(child.get());
    if (!label || label->GetText().empty()) continue;
    const ui::UiRect& r = label->GetPos();
    EXPECT_TRUE(r.left >= room.left && r.top >= room.top && r.right <= room.right && r.bottom <= room.bottom)
        << QString::fromStdU16String(label->GetText()).toStdString() << " is cut off by its box";
  }
}

// Shows a window of class Form, saves what it paints as `file`, lets `check` look at the window and
// the picture, and deletes the window again.
template <typename Form>
void Shoot(const std::u16string& windowText, const QSize& size, const QString& file,
           void (*check)(Form&, const QImage&)) {
  auto* window = new Form();
  ASSERT_NE(window->Create(nullptr, windowText), nullptr);
  window->ShowWindow(true, false);
  const QImage picture = static_cast<QWidget*>(window->GetHWND())->grab().toImage();
  ASSERT_EQ(picture.size(), size);
  EXPECT_TRUE(picture.save(file));
  check(*window, picture);
  // The layout's root is the first control the window visits.
  const ui::Box* root = nullptr;
  window->VisitControls([&](ui::Control* control) {
    if (!root) root = dynamic_cast<const ui::Box*>(control);
  });
  ASSERT_NE(root, nullptr);
  ExpectTextsWithinTheirBoxes(*root);
  delete window;
}

TEST(RenderWindows, BothWindowsInEveryLanguage) {
  const QString folder = QStringLiteral(ZELVANE_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  testing_support::RunUiLoop([&] {
    for (const char16_t* code : {u"CHS", u"CHT", u"ENG", u"JPN"}) {
      SCOPED_TRACE(std::string(code, code + 3));
      const testing_support::ScopedLanguage picked(code);
      const QString language = QString::fromStdU16String(code);
      Shoot<MyUIMainForm>(u"ZelvaneShareDLClient", QSize(800, 400), folder + "/main-" + language + ".png",
                          CheckMainWindow);
      Shoot<MyUISettingForm>(u"", QSize(400, 300), folder + "/setting-" + language + ".png", CheckSettingWindow);
    }
    platform::PostQuitMessage(0);
  });
}

}  // namespace
