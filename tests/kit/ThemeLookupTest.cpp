// The theme is read from the zip linked into the program, with entries found whatever the case of
// the name.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "kit/GlobalManager.h"
#include "kit/ResourceArchive.h"
#include "platform/Quit.h"
#include "platform/Resources.h"
#include "tests/support/UiLoop.h"

namespace {

TEST(ThemeLookup, NamesAreFoundWithoutRegardToCase) {
  ui::ResourceArchive archive;
  ASSERT_TRUE(archive.Open(platform::FindResource("THEME", 105), ""));
  for (const char* path : {"resources/themes/default/global.xml", "RESOURCES/Themes/Default/GLOBAL.xml",
                           "resources/themes/default/public/CheckBox/check_no.png"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(archive.Read(path));
  }
  EXPECT_FALSE(archive.Read("resources/themes/default/nothing.xml"));
}

TEST(ThemeLookup, PathsAreNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"resources\\themes\\default", "resources/themes/default"},
      {"resources/themes/default/basic/../public/CheckBox/check_no.png",
       "resources/themes/default/public/CheckBox/check_no.png"},
      {"resources\\/./lang\\zh_CN\\", "resources/lang/zh_CN"},
      {"../a", "a"},
  };
  for (const auto& [path, normalised] : cases) EXPECT_EQ(ui::NormalisePath(path), normalised) << path;
}

TEST(ThemeLookup, ClassImagesInAFolderSpelledOtherwiseAreFound) {
  testing_support::RunUiLoop([] {
    // As the checkbox class names its images from a layout folder.
    const std::string folder = ui::GlobalManager::GetThemePath() + "basic/";
    EXPECT_EQ(folder, "resources/themes/default/basic/");
    for (const char* image : {"../public/CheckBox/check_no.png", "../public/CheckBox/check_yes.png"}) {
      const QImage* decoded = ui::GlobalManager::GetImage(folder + image);
      ASSERT_NE(decoded, nullptr) << image;
      EXPECT_FALSE(decoded->isNull());
    }
    EXPECT_EQ(ui::GlobalManager::GetImage(folder + "../public/CheckBox/none.png"), nullptr);
    // global.xml was read: its default font and one colour.
    EXPECT_EQ(ui::GlobalManager::GetFont(u"no such font").size, 12);
    EXPECT_EQ(ui::GlobalManager::GetColor(u"bk_wnd_darkcolor"), 0xFF2E3946u);
    platform::PostQuitMessage(0);
  });
}

}  // namespace
