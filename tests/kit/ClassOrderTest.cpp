// Style classes apply at the point where a control names them: what the layout writes after
// `class` wins over the class, what it writes before loses.
#include <gtest/gtest.h>

#include <string>

#include "kit/Geometry.h"
#include "kit/LayoutBuilder.h"
#include "platform/Quit.h"
#include "tests/support/UiLoop.h"

namespace {

struct Case {
  const char* element;
  int width;
  int height;
};

std::optional<ui::Layout> Build(const std::string& element) {
  return ui::BuildLayout("<Window size=\"10,10\">" + element + "</Window>");
}

// progress_blue: height 3, width stretch. splitline_hor_level1: height 2. checkbox_font12: height 16.
const Case kCases[] = {
    {R"(<Progress class="progress_blue" width="630" height="21"/>)", 630, 21},
    {R"(<Progress width="630" height="21" class="progress_blue"/>)", ui::kSizeStretch, 3},
    {R"(<Progress height="21" class="progress_blue" width="630"/>)", 630, 3},
    {R"(<Control class="progress_blue splitline_hor_level1"/>)", ui::kSizeStretch, 2},
    {R"(<CheckBox class="checkbox_font12" height="30" width="40"/>)", 40, 30},
    {R"(<CheckBox height="30" width="40" class="checkbox_font12"/>)", 40, 16},
    {R"(<Control class="no_such_class" height="7"/>)", ui::kSizeStretch, 7},
};

TEST(ClassOrder, LayoutAttributesAfterTheClassWin) {
  testing_support::RunUiLoop([] {
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.element);
      std::optional<ui::Layout> layout = Build(c.element);
      ASSERT_TRUE(layout);
      EXPECT_EQ(layout->root->GetFixedWidth(), c.width);
      EXPECT_EQ(layout->root->GetFixedHeight(), c.height);
    }
    platform::PostQuitMessage(0);
  });
}

TEST(ClassOrder, SetClassAtRunTimeOverridesTheLayout) {
  testing_support::RunUiLoop([] {
    std::optional<ui::Layout> layout = Build(R"(<Progress class="progress_blue" width="630" height="21"/>)");
    ASSERT_TRUE(layout);
    layout->root->SetClass(u"splitline_hor_level1");
    EXPECT_EQ(layout->root->GetFixedHeight(), 2);
    EXPECT_EQ(layout->root->GetFixedWidth(), 630);  // the new class says nothing of the width
    platform::PostQuitMessage(0);
  });
}

}  // namespace
