// Chinese and Japanese characters in the glyph forms of the interface language: the language is
// picked in the settings window with real X input on an X server of the test's own (openbox), and
// the characters are read off the screen as another X client sees them.
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QImage>
#include <QMessageBox>
#include <QRect>
#include <QWidget>
#include <map>
#include <string>

#include "tests/support/HookRecorder.h"
#include "tests/support/MainWindow.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/SettingWindowRun.h"
#include "tests/support/XDesktop.h"
#include "tests/support/XServer.h"
#include "text/MyLanguageTable.h"

namespace {

using namespace testing_support;

// Kanji whose Japanese forms differ from the Chinese ones.
const char16_t kKanji[] = u"読設";

// Only the colours count: a PNG read back carries a colour space that a painted image has not.
QImage Pixels(const QImage& image) {
  QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  pixels.setColorSpace(QColorSpace());
  return pixels;
}

// What the screen shows of `widget` within `area` (widget coordinates), once it shows what the
// widget last painted; null when it never does.
QImage OnTheScreen(QWidget& widget, const QRect& area) {
  const QImage painted = Pixels(widget.grab(area).toImage());
  const QPoint at = widget.mapToGlobal(area.topLeft());
  const std::string crop = std::to_string(area.width()) + "x" + std::to_string(area.height()) + "+" +
                           std::to_string(at.x()) + "+" + std::to_string(at.y());
  QImage shown;
  const bool same = RunEventsUntil([&] {
    const std::string png = RunProgram({"import", "-window", "root", "-crop", crop, "png:-"});
    shown = Pixels(QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    return shown == painted;
  });
  return same ? shown : QImage();
}

class GlyphForms : public TempConfigHome {
 protected:
  XServer x_{true};
};

TEST_F(GlyphForms, FollowTheLanguagePickedInTheSettingsWindow) {
  const ScopedLanguage language(u"ENG");
  WithMainWindow(
      [&](MyUIMainForm& main) {
        const QPoint button = OnScreen(main, *main.ButtonOpenSetting);
        ClickAt(button.x(), button.y());
        ASSERT_TRUE(RunEventsUntil([] { return OpenSettingWindows().size() == 1; }));
        auto* setting = dynamic_cast<MyUISettingForm*>(OpenSettingWindows().front());
        ASSERT_NE(setting, nullptr);
        ASSERT_TRUE(RunEventsUntil([&] { return ui::Window::GetForegroundWindow() == setting->GetHWND(); }));

        // The same kanji in the title bar after each pick, the first language once more at the end.
        const std::map<std::u16string, ui::Control*> options = {{u"JPN", setting->SwitchJapanese},
                                                                {u"CHS", setting->SwitchSimpleChinese}};
        std::map<std::u16string, QImage> shown;
        for (const char16_t* code : {u"JPN", u"CHS", u"JPN"}) {
          const QPoint option = OnScreen(*setting, *options.at(code));
          ClickAt(option.x(), option.y());
          ASSERT_TRUE(RunEventsUntil([&] { return MyLanguageTable::Instance().GetText(u"LANGUAGE_NAME") == code; }));
          main.TextTitleBar->SetText(kKanji);
          RepaintNow(main);
          const ui::UiRect& pos = main.TextTitleBar->GetPos();
          const QImage image =
              OnTheScreen(*static_cast<QWidget*>(main.GetHWND()), QRect(pos.left, pos.top, pos.Width(), pos.Height()));
          ASSERT_FALSE(image.isNull());
          if (shown.count(code)) {
            EXPECT_EQ(image, shown[code]) << "the same language, the same forms";
          } else {
            shown[code] = image;
          }
        }
        EXPECT_NE(shown[u"JPN"], shown[u"CHS"]);
        ASSERT_TRUE(CloseSettings(*setting));
      },
      Display::kX);
}

TEST_F(GlyphForms, MessageBoxesTakeTheFormsOfTheLanguageToo) {
  ScopedLanguage language;
  WithMainWindow(
      [&](MyUIMainForm& main) {
        std::map<std::u16string, QImage> drawn;
        for (const char16_t* code : {u"JPN", u"CHS"}) {
          language.Pick(code);
          main.ApplyLanguage();
          QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdU16String(kKanji), QMessageBox::Ok,
                          static_cast<QWidget*>(main.GetHWND()));
          box.show();
          drawn[code] = Pixels(box.grab().toImage());
        }
        EXPECT_NE(drawn[u"JPN"], drawn[u"CHS"]);
      },
      Display::kX);
}

}  // namespace
