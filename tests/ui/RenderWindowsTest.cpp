// Renders both windows in the four languages to PNG files under the build folder, for a person to
// look at: build/<dir>/screenshots/<window>-<language>.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "platform/Quit.h"
#include "tests/support/UiLoop.h"
#include "text/MyLanguageTable.h"
#include "ui/MyUIMainForm.h"
#include "ui/MyUISettingForm.h"

namespace {

QImage Render(ui::Window& window) {
  auto* surface = static_cast<QWidget*>(window.GetHWND());
  window.ShowWindow(true, false);
  return surface->grab().toImage();
}

TEST(RenderWindows, BothWindowsInEveryLanguage) {
  const QString folder = QStringLiteral(ZELVANE_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  testing_support::RunUiLoop([&] {
    for (const char16_t* code : {u"CHS", u"CHT", u"ENG", u"JPN"}) {
      MyLanguageTable::Instance().SetLanguage(code);
      const QString language = QString::fromStdU16String(code);

      auto* main = new MyUIMainForm();
      ASSERT_NE(main->Create(nullptr, u"ZelvaneShareDLClient"), nullptr);
      const QImage mainImage = Render(*main);
      EXPECT_EQ(mainImage.size(), QSize(800, 400));
      EXPECT_TRUE(mainImage.save(folder + "/main-" + language + ".png"));
      delete main;

      auto* setting = new MyUISettingForm();
      ASSERT_NE(setting->Create(nullptr, u""), nullptr);
      const QImage settingImage = Render(*setting);
      EXPECT_EQ(settingImage.size(), QSize(400, 300));
      EXPECT_TRUE(settingImage.save(folder + "/setting-" + language + ".png"));
      delete setting;
    }
    platform::PostQuitMessage(0);
  });
}

}  // namespace
