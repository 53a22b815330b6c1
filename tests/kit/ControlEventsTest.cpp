// Mouse input on the kit's controls: clicks, button-up, check boxes and option groups, handlers
// that stop the kit, and the hand cursor.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

#include "kit/Option.h"
#include "tests/support/SkinWindow.h"
#include "tests/support/UiLoop.h"
#include "tests/support/WindowControls.h"

namespace {

using testing_support::Click;
using testing_support::Get;
using testing_support::ShownMiddle;
using testing_support::Surface;
using testing_support::WithSkinWindow;

// Selecting simplified Chinese directly, without a click, gives a starting state, so the test can
// show that only the click on English clears it.
TEST(ControlEvents, OptionsOfAGroupExcludeEachOther) {
  WithSkinWindow(u"setting", u"setting.xml", [](ui::Window& w) {
    auto& simplified = Get<ui::Option>(w, u"SwitchSimpleChinese");
    auto& english = Get<ui::Option>(w, u"SwitchEnglish");
    auto& japanese = Get<ui::Option>(w, u"SwitchJapanese");
    simplified.Selected(true);
    Click(w, english);
    EXPECT_TRUE(english.IsSelected());
    EXPECT_FALSE(simplified.IsSelected());
    Click(w, japanese);
    Click(w, japanese);  // a click never clears the option clicked
    EXPECT_TRUE(japanese.IsSelected());
    // The first click on Japanese clears English, and the second click on the same option must
    // leave it selected rather than toggle it off.
    EXPECT_FALSE(english.IsSelected());
    // A check box belongs to no group.
    auto& autorun = Get<ui::CheckBox>(w, u"SwitchAutorun");
    // Two clicks toggle the check box on and then off, which an option never does, and neither
    // click touches the selected option.
    Click(w, autorun);
    EXPECT_TRUE(autorun.IsSelected());
    EXPECT_TRUE(japanese.IsSelected());
    Click(w, autorun);
    EXPECT_FALSE(autorun.IsSelected());
  });
}

TEST(ControlEvents, ClickHandlersRunInOrderAfterTheControlsOwnReaction) {
  WithSkinWindow(u"setting", u"setting.xml", [](ui::Window& w) {
    auto& box = Get<ui::CheckBox>(w, u"SwitchLimitUploadSpeed");
    std::vector<std::string> seen;
    box.AttachClick([&](ui::EventArgs* args) {
      EXPECT_EQ(args->sender, &box);
      EXPECT_EQ(args->type, ui::EventType::kClick);
      // The expected "first ticked" shows that the control toggles from clear to ticked before any
      // attached handler runs.
      seen.push_back(box.IsSelected() ? "first ticked" : "first clear");
      return true;
    });
    box.AttachClick([&](ui::EventArgs*) {
      seen.push_back("second");
      return true;
    });
    Click(w, box);
    // The handlers run in the order they were attached, each once per click.
    EXPECT_EQ(seen, (std::vector<std::string>{"first ticked", "second"}));
  });
}

TEST(ControlEvents, AHandlerReturningFalseStopsTheKit) {
  WithSkinWindow(u"setting", u"setting.xml", [](ui::Window& w) {
    auto& close = Get<ui::Button>(w, u"closebtn");
    int later = 0;
    // The first handler returns false, so the test expects neither the second handler nor the
    // button's own close to run.
    close.AttachClick([](ui::EventArgs*) { return false; });
    close.AttachClick([&](ui::EventArgs*) { return ++later > 0; });
    // The weak flag expires when the window is destroyed, which is how the test can tell whether
    // it closed.
    const auto life = w.GetWeakFlag();
    Click(w, close);
    // The kit closes a window from its queue; everything queued by the click has been handled.
    ASSERT_TRUE(testing_support::RunEventsQueuedSoFar());
    EXPECT_FALSE(life.expired());  // not closed
    EXPECT_EQ(later, 0);
  });
}

TEST(ControlEvents, ButtonUpReachesTheControlThatWasPressed) {
  WithSkinWindow(u"basic", u"basic.xml", [](ui::Window& w) {
    auto& link = Get<ui::Label>(w, u"TextEndUserProtocol");
    auto& folder = Get<ui::Button>(w, u"LinkSelectDirectory");
    int linkUps = 0;
    int folderUps = 0;
    // The && short-circuits, so linkUps counts only events typed as button-up, and the handler
    // returns true because ++linkUps is at least 1.
    link.AttachButtonUp([&](ui::EventArgs* args) { return args->type == ui::EventType::kMouseButtonUp && ++linkUps; });
    // If the label ever raised a click, linkUps would reach 2 and the expectation below would
    // fail.
    link.AttachClick([&](ui::EventArgs*) { return ++linkUps > 100; });  // a label takes no clicks
    folder.AttachButtonUp([&](ui::EventArgs*) { return ++folderUps > 0; });
    Click(w, link);
    Click(w, folder);
    Click(w, folder);
    // One button-up per click on each control shows that the folder clicks never reach the link's
    // handlers.
    EXPECT_EQ(linkUps, 1);
    EXPECT_EQ(folderUps, 2);
  });
}

TEST(ControlEvents, HandCursorOverControlsThatAskForIt) {
  WithSkinWindow(u"basic", u"basic.xml", [](ui::Window& w) {
    // ShownMiddle gives the surface point where the control's middle is drawn, so the cursor is
    // read over the control itself.
    QTest::mouseMove(Surface(w), ShownMiddle(w, Get<ui::Button>(w, u"ButtonController")));
    EXPECT_EQ(Surface(w)->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(Surface(w), ShownMiddle(w, Get<ui::Label>(w, u"TextDownloadDirectory")));
    EXPECT_EQ(Surface(w)->cursor().shape(), Qt::ArrowCursor);
  });
}

TEST(ControlEvents, DisabledWindowTakesNoClicks) {
  WithSkinWindow(u"setting", u"setting.xml", [](ui::Window& w) {
    auto& autorun = Get<ui::CheckBox>(w, u"SwitchAutorun");
    // The whole window is disabled, not the check box, so the click is refused at window level.
    w.EnableWindow(false);
    EXPECT_FALSE(w.IsWindowEnabled());
    Click(w, autorun);
    EXPECT_FALSE(autorun.IsSelected());
    // After re-enabling, the same click ticks the box, which shows the earlier refusal came only
    // from the disabled window.
    w.EnableWindow(true);
    Click(w, autorun);
    EXPECT_TRUE(autorun.IsSelected());
  });
}

TEST(ControlEvents, AClickOnACheckBoxsOwnTextTicksIt) {
  WithSkinWindow(u"basic", u"basic.xml", [](ui::Window& w) {
    auto& box = Get<ui::CheckBox>(w, u"CheckboxProtocol");
    box.SetText(u"I have read and agree");
    // The window lays itself out again when it paints, which it does once it is on the screen.
    ASSERT_TRUE(testing_support::RunEventsUntil([&] { return Surface(w)->windowHandle()->isExposed(); }));
    // The new, longer text only changes the box's position after a repaint lays the window out
    // again, so GetPos is read after this call.
    testing_support::RepaintNow(w);
    const ui::UiRect& pos = box.GetPos();
    const int inset = w.GetClientInset();
    // Well inside the text, which starts after the 20 pixels that the box image takes.
    const QPoint onText(inset + (pos.left + 20 + pos.right) / 2, inset + (pos.top + pos.bottom) / 2);
    // This holds only when the box is wider than 60 pixels, because (left + 20 + right) / 2 > left
    // + 40 reduces to right - left > 60.
    ASSERT_GT(onText.x(), inset + pos.left + 40);
    QTest::mouseClick(Surface(w), Qt::LeftButton, {}, onText);
    EXPECT_TRUE(box.IsSelected());
    // A second click on the text clears the box again, so the text acts as a toggle just like the
    // box image.
    QTest::mouseClick(Surface(w), Qt::LeftButton, {}, onText);
    EXPECT_FALSE(box.IsSelected());
  });
}

}  // namespace
