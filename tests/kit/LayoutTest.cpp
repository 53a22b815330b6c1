// Where the layouts of both windows put their named controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Label.h"
#include "platform/Quit.h"
#include "tests/support/SkinWindow.h"
#include "tests/support/UiLoop.h"

namespace ui {
void PrintTo(const UiRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
}  // namespace ui

namespace {

using testing_support::SkinWindow;
using ui::UiRect;

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Named controls and labels: everything that shows something of its own.
std::vector<ui::Control*> ShownControls(const ui::Window& window) {
  std::vector<ui::Control*> shown;
  window.VisitControls([&](ui::Control* control) {
    if (!control->GetName().empty() || dynamic_cast<ui::Label*>(control)) shown.push_back(control);
  });
  return shown;
}

void ExpectNoOverlaps(const ui::Window& window) {
  const std::vector<ui::Control*> shown = ShownControls(window);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(Overlap(shown[i]->GetPos(), shown[j]->GetPos()))
          << "'" << std::string(shown[i]->GetName().begin(), shown[i]->GetName().end()) << "' and '"
          << std::string(shown[j]->GetName().begin(), shown[j]->GetName().end()) << "'";
    }
  }
}

template <typename Check>
void WithWindow(const char16_t* folder, const char16_t* file, Check check) {
  testing_support::RunUiLoop([&] {
    auto* window = new SkinWindow(folder, file);
    ASSERT_NE(window->Create(nullptr, u"layout"), nullptr);
    check(*window);
    delete window;
    platform::PostQuitMessage(0);
  });
}

UiRect Pos(const ui::Window& window, const char16_t* name) {
  ui::Control* control = window.FindControl(name);
  EXPECT_NE(control, nullptr);
  return control ? control->GetPos() : UiRect{};
}

TEST(Layout, MainWindowAt800By400) {
  WithWindow(u"basic", u"basic.xml", [](ui::Window& w) {
    // Title bar: icon at 330, the 150-pixel title after a 10-pixel gap, the spacer takes what the
    // three 32-pixel buttons (4 apart, 10 from the right edge) leave.
    const UiRect title = Pos(w, u"TextTitleBar");
    EXPECT_EQ(title.left, 360);
    EXPECT_EQ(title.right, 510);
    EXPECT_EQ(title.top, 3 + (32 - title.Height()) / 2);  // centred below its top margin
    EXPECT_EQ(Pos(w, u"ButtonOpenSetting"), (UiRect{686, 2, 718, 34}));
    EXPECT_EQ(Pos(w, u"minbtn"), (UiRect{722, 2, 754, 34}));
    EXPECT_EQ(Pos(w, u"closebtn"), (UiRect{758, 2, 790, 34}));

    // Content below the 35 + 2 + 190 pixels of title, rule and banner: three stretching rows share
    // 173 - 7 pixels as 55, 55 and 56.
    const UiRect directoryCaption = Pos(w, u"TextDownloadDirectory");
    EXPECT_EQ(directoryCaption.left, 17);
    EXPECT_EQ(directoryCaption.top, 237);
    const int fieldTop = directoryCaption.bottom + 5;
    EXPECT_EQ(Pos(w, u"EditSelectDirectory"), (UiRect{17, fieldTop, 612, fieldTop + 21}));
    EXPECT_EQ(Pos(w, u"LinkSelectDirectory"), (UiRect{617, fieldTop, 647, fieldTop + 22}));

    const UiRect progressCaption = Pos(w, u"TextDownloadBuffer");
    EXPECT_EQ(progressCaption.left, 17);
    EXPECT_EQ(progressCaption.top, 289);
    const int barTop = progressCaption.bottom + 5;
    EXPECT_EQ(Pos(w, u"ProgressDownload"), (UiRect{17, barTop, 647, barTop + 21}));  // layout size over the class's

    EXPECT_EQ(Pos(w, u"CheckboxProtocol"), (UiRect{17, 346, 37, 362}));  // the class's height, the text padding's width
    const UiRect accepter = Pos(w, u"TextAccepter");
    EXPECT_EQ(accepter.left, 42);
    EXPECT_EQ(accepter.top, 347);
    EXPECT_EQ(Pos(w, u"TextEndUserProtocol").left, accepter.right + 2);
    EXPECT_EQ(Pos(w, u"TextUserPrivacyProtocol").top, 347);

    // Floating: the main button at the right, the rule and the status strip by their top margins.
    EXPECT_EQ(Pos(w, u"ButtonController"), (UiRect{663, 256, 785, 336}));
    const UiRect state = Pos(w, u"TextBitTorrentState");
    EXPECT_EQ(state.left, 10 + 16 + 7);
    EXPECT_EQ(state.top, 371 + 3 + (25 - state.Height()) / 2);
    const UiRect rate = Pos(w, u"TextBitTorrentRate");
    EXPECT_EQ(rate.right, 800 - 7);
    EXPECT_GE(rate.top, 371);
    EXPECT_LE(rate.bottom, 399);

    ExpectNoOverlaps(w);
  });
}

TEST(Layout, SettingWindowAt400By300) {
  WithWindow(u"setting", u"setting.xml", [](ui::Window& w) {
    EXPECT_EQ(Pos(w, u"closebtn"), (UiRect{372, 6, 392, 26}));

    // Four options in two rows of two, inside a box 5 pixels from the left.
    const UiRect simplified = Pos(w, u"SwitchSimpleChinese");
    EXPECT_EQ(simplified.left, 25);
    EXPECT_EQ(simplified.Width(), 20);
    EXPECT_EQ(simplified.Height(), 16);
    EXPECT_EQ(Pos(w, u"SwitchTraditionalChinese").left, 110);
    EXPECT_EQ(Pos(w, u"SwitchTraditionalChinese").top, simplified.top);
    EXPECT_EQ(Pos(w, u"SwitchEnglish").top, simplified.top + 26);
    EXPECT_EQ(Pos(w, u"SwitchJapanese").left, 110);
    EXPECT_GT(simplified.top, Pos(w, u"TextLanguageSetting").bottom);

    // Limit rows: box, caption, 40-pixel field, each 5 apart.
    const UiRect upload = Pos(w, u"SwitchLimitUploadSpeed");
    EXPECT_EQ(upload.left, 25);
    const UiRect uploadCaption = Pos(w, u"TextLimitUploadSpeed");
    EXPECT_EQ(uploadCaption.left, upload.right + 5);
    const UiRect uploadField = Pos(w, u"EditLimitUploadSpeed");
    EXPECT_EQ(uploadField.left, uploadCaption.right + 5);
    EXPECT_EQ(uploadField.Width(), 40);
    EXPECT_EQ(uploadField.Height(), 20);
    EXPECT_GE(Pos(w, u"SwitchLimitDownloadSpeed").top, uploadField.bottom);

    const UiRect autorun = Pos(w, u"SwitchAutorun");
    EXPECT_EQ(autorun.left, 25);
    EXPECT_EQ(Pos(w, u"TextAutorun").left, 45);
    EXPECT_EQ(Pos(w, u"TextAutorun").Width(), 350);
    EXPECT_LE(autorun.bottom, 300);

    ExpectNoOverlaps(w);
  });
}

}  // namespace
