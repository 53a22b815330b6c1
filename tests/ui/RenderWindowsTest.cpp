// Renders both windows in the four languages to PNG files under the build folder, for a person to
// look at: build/<dir>/screenshots/<window>-<language>.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "platform/Quit.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/UiLoop.h"
#include "text/MyLanguageTable.h"
#include "ui/MyUIMainForm.h"
#include "ui/MyUISettingForm.h"

namespace {

// Creates a window of class Form, shows it, saves what it paints as `file` and closes it again.
template <typename Form>
void Shoot(const std::u16string& windowText, const QSize& size, const QString& file) {
  auto* window = new Form();
  ASSERT_NE(window->Create(nullptr, windowText), nullptr);
  window->ShowWindow(true, false);
  const QImage image = static_cast<QWidget*>(window->GetHWND())->grab().toImage();
  EXPECT_EQ(image.size(), size);
  EXPECT_TRUE(image.save(file));
  delete window;
}

TEST(RenderWindows, BothWindowsInEveryLanguage) {
  const QString folder = QStringLiteral(ZELVANE_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  testing_support::RunUiLoop([&] {
    for (const char16_t* code : {u"CHS", u"CHT", u"ENG", u"JPN"}) {
      const testing_support::ScopedLanguage picked(code);
      const QString language = QString::fromStdU16String(code);

      Shoot<MyUIMainForm>(u"ZelvaneShareDLClient", QSize(800, 400), folder + "/main-" + language + ".png");
      Shoot<MyUISettingForm>(u"", QSize(400, 300), folder + "/setting-" + language + ".png");
    }
    platform::PostQuitMessage(0);
  });
}

}  // namespace
