// The keyboard on the kit's windows: the Tab order with its focus mark, Space and Enter raising the
// mouse's events, Escape in an owned window, and presses dragged off their control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kit/Option.h"
#include "kit/RichEdit.h"
#include "platform/Quit.h"
#include "tests/support/SkinWindow.h"
#include "tests/support/UiLoop.h"
#include "tests/support/WindowControls.h"

namespace {

using testing_support::FocusName;
using testing_support::Get;
using testing_support::PressKey;
using testing_support::ShowInFront;
using testing_support::SkinWindow;
using testing_support::Surface;
using testing_support::TabTo;
using testing_support::WithSkinWindow;

// Counts the events that reach a control, in the order they come.
struct EventLog {
  // Holds "up" and "click" entries in the order the handlers fire.
  std::vector<std::string> seen;

  // The handlers capture this and the control by reference, so the log must outlive every event
  // the control can still raise. Each handler returns true, so any later handlers and the kit's
  // own reaction still run.
  void Watch(ui::Control& control) {
    control.AttachButtonUp([this, &control](ui::EventArgs* args) {
      EXPECT_EQ(args->sender, &control);
      seen.push_back("up");
      return true;
    });
    control.AttachClick([this, &control](ui::EventArgs* args) {
      EXPECT_EQ(args->sender, &control);
      seen.push_back("click");
      return true;
    });
  }
};

TEST(Keyboard, TabWalksTheEnabledControlsInLayoutOrderAndShiftTabWalksBack) {
  WithSkinWindow(u"setting", u"setting.xml", [](ui::Window& w) {
    // A disabled control leaves the Tab order, which is why SwitchEnglish is missing between
    // SwitchTraditionalChinese and SwitchJapanese below.
    Get(w, u"SwitchEnglish").SetEnabled(false);
    auto& upload = Get<ui::RichEdit>(w, u"EditLimitUploadSpeed");
    // Typing puts the focus in the upload field with the text "12", the starting point for the
    // walk and for the selection check after it.
    testing_support::TypeInto(w, upload, u"12");
    ASSERT_EQ(FocusName(w), u"EditLimitUploadSpeed");

    const std::vector<std::u16string> forward = {
        u"SwitchLimitDownloadSpeed", u"EditLimitDownloadSpeed",   u"SwitchAutorun",  u"closebtn",
        u"SwitchSimpleChinese",      u"SwitchTraditionalChinese", u"SwitchJapanese", u"SwitchLimitUploadSpeed",
        u"EditLimitUploadSpeed"};
    std::vector<std::u16string> seen;
    // Nine presses go round the whole order once, and the last one lands back on the upload field.
    for (size_t i = 0; i < forward.size(); ++i) {
      PressKey(Qt::Key_Tab);
      seen.push_back(FocusName(w));
      // A field takes the typing itself, its text selected as Tab leaves it; the rest go to the surface.
      const ui::Control* focused = w.GetFocusedControl();
      // A control with a native field has that widget take the keyboard focus; for any other
      // control the window's surface holds it.
      QWidget* holder = focused->NativeField() ? focused->NativeField() : Surface(w);
      EXPECT_EQ(QApplication::focusWidget(), holder) << i;
    }
    EXPECT_EQ(seen, forward);
    // The last Tab returned the focus to the upload field, so its "12" is now selected.
    EXPECT_EQ(static_cast<QLineEdit*>(upload.NativeField())->selectedText(), "12");

    std::vector<std::u16string> backward;
    for (size_t i = 0; i < forward.size(); ++i) {
      PressKey(Qt::Key_Tab, Qt::ShiftModifier);
      backward.push_back(FocusName(w));
    }
    // Shift+Tab from the upload field first reaches SwitchLimitUploadSpeed, which is forward[7].
    // The first eight steps are forward reversed without its last entry, and the ninth wraps back
    // to the upload field.
    const std::vector<std::u16string> expected(forward.rbegin() + 1, forward.rend());
    EXPECT_EQ(std::vector<std::u16string>(backward.begin(), backward.end() - 1), expected);
    EXPECT_EQ(backward.back(), forward.back());
  });
}

struct KeyCase {
  const char16_t* file;
  const char16_t* control;
  Qt::Key key;
  std::vector<std::string> events;
  // Checked only when the control casts to ui::CheckBox.
  bool selectedAfter;  // for check boxes and options
};

// Space presses check boxes, options and the folder button. Return and Enter press only the
// button, and a field takes neither key as a press.
const KeyCase kKeyCases[] = {
    {u"basic", u"CheckboxProtocol", Qt::Key_Space, {"up", "click"}, true},
    {u"basic", u"CheckboxProtocol", Qt::Key_Return, {}, false},
    {u"basic", u"LinkSelectDirectory", Qt::Key_Space, {"up", "click"}, false},
    {u"basic", u"LinkSelectDirectory", Qt::Key_Return, {"up", "click"}, false},
    {u"basic", u"LinkSelectDirectory", Qt::Key_Enter, {"up", "click"}, false},
    // A label with handlers is a link: it takes the button-up but no click, as from the mouse.
    {u"basic", u"TextEndUserProtocol", Qt::Key_Space, {"up"}, false},
    {u"basic", u"TextEndUserProtocol", Qt::Key_Return, {"up"}, false},
    {u"basic", u"EditSelectDirectory", Qt::Key_Space, {}, false},
    {u"basic", u"EditSelectDirectory", Qt::Key_Return, {}, false},
    {u"setting", u"SwitchEnglish", Qt::Key_Space, {"up", "click"}, true},
    {u"setting", u"SwitchEnglish", Qt::Key_Return, {}, false},
};

// The control and the key, which also name the case.
std::string Describe(const KeyCase& c) {
  const std::u16string name = c.control;
  // Any key that is neither Space nor Return is named Enter, which is enough for the three keys in
  // the table.
  const char* key = c.key == Qt::Key_Space ? "Space" : c.key == Qt::Key_Return ? "Return" : "Enter";
  // Each char16_t is copied into a char, which leaves ASCII names unchanged and gives unique case
  // names such as CheckboxProtocolReturn.
  return std::string(name.begin(), name.end()) + key;
}

// gtest prints a failing parameter through PrintTo, so failures show the case's name instead of
// raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << Describe(c); }

class KeyPress : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPress, SpaceAndEnterRaiseTheMousesEventsOnWhatTheyPress) {
  const KeyCase& c = GetParam();
  // Kept in a local so the pointer from c_str stays valid for the whole call.
  const std::u16string file = std::u16string(c.file) + u".xml";
  WithSkinWindow(c.file, file.c_str(), [&](ui::Window& w) {
    ui::Control& control = Get(w, c.control);
    EventLog log;
    log.Watch(control);
    ASSERT_TRUE(TabTo(w, control));
    PressKey(c.key);
    EXPECT_EQ(log.seen, c.events);
    if (auto* box = dynamic_cast<ui::CheckBox*>(&control)) {
      EXPECT_EQ(box->IsSelected(), c.selectedAfter);
    }
    // In a field Space is typed.
    if (auto* edit = dynamic_cast<ui::RichEdit*>(&control)) {
      // Return types nothing, so the field stays empty.
      EXPECT_EQ(edit->GetText(), c.key == Qt::Key_Space ? u" " : u"");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Controls, KeyPress, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& tested) { return Describe(tested.param); });

TEST(Keyboard, AKeyHeldDownPressesOnceAndAControlKeyNotAtAll) {
  WithSkinWindow(u"setting", u"setting.xml", [](ui::Window& w) {
    auto& autorun = Get<ui::CheckBox>(w, u"SwitchAutorun");
    ASSERT_TRUE(TabTo(w, autorun));
    for (bool repeat : {false, true, true, true}) {
      // Four Space presses with no release between them, the last three flagged as auto-repeat. If
      // each press toggled, four toggles would leave the box clear, so a ticked box means only the
      // first press counted.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_qs, repeat);
      QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    EXPECT_TRUE(autorun.IsSelected());
    // Space with Control held must not toggle the box, so it stays ticked.
    PressKey(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(autorun.IsSelected());
  });
}

// A window owned by another, which counts the close requests that reach it.
class Dialog : public SkinWindow {
 public:
  // closes_ refers to the test's own counter, which must outlive the dialog.
  Dialog(int& closes) : SkinWindow(u"setting", u"setting.xml"), closes_(closes) {}

 protected:
  void OnClose(bool& handled) override {
    ++closes_;
    // Leaving handled false, the test still expects the dialog to close after its close has been
    // counted.
    handled = false;
  }

 private:
  int& closes_;
};

TEST(Keyboard, EscapeClosesAnOwnedWindowThroughItsCloseHandlerAndNoOtherWindow) {
  // From a field, which lets Escape through to the window, and from a check box.
  for (const char16_t* from : {u"EditLimitUploadSpeed", u"SwitchAutorun"}) {
    SCOPED_TRACE(std::string(from, from + std::char_traits<char16_t>::length(from)));
    testing_support::RunUiLoop([&] {
      // The owner is deleted explicitly at the end, but the dialog is only closed and never
      // deleted here.
      auto* owner = new SkinWindow(u"basic", u"basic.xml");
      ASSERT_NE(owner->Create(nullptr, u""), nullptr);
      const auto ownerLife = owner->GetWeakFlag();
      ASSERT_TRUE(ShowInFront(*owner));
      // Escape on an unowned window must leave it open.
      PressKey(Qt::Key_Escape);
      ASSERT_TRUE(testing_support::RunEventsQueuedSoFar());
      EXPECT_FALSE(ownerLife.expired());

      int closes = 0;
      auto* dialog = new Dialog(closes);
      // Passing the owner's handle makes the dialog an owned window, which is the case where
      // Escape closes it.
      ASSERT_NE(dialog->Create(owner->GetHWND(), u""), nullptr);
      const auto dialogLife = dialog->GetWeakFlag();
      ASSERT_TRUE(ShowInFront(*dialog));
      ASSERT_TRUE(TabTo(*dialog, Get(*dialog, from)));
      PressKey(Qt::Key_Escape);
      EXPECT_TRUE(testing_support::RunEventsUntil([&] { return dialogLife.expired(); }));
      EXPECT_EQ(closes, 1);
      delete owner;
      platform::PostQuitMessage(0);
    });
  }
}

// How many pixels on the edge of `control` differ between two pictures of its window.
int ChangedEdgePixels(const QImage& before, const QImage& after, const ui::Control& control) {
  const int inset = control.GetWindow()->GetClientInset();
  // Shifts the control's rectangle into surface coordinates. Right and bottom are exclusive, so
  // the last column and row read are right - 1 and bottom - 1.
  ui::UiRect r = control.GetPos();
  r = {r.left + inset, r.top + inset, r.right + inset, r.bottom + inset};
  int changed = 0;
  for (int x = r.left; x < r.right; ++x) {
    changed += before.pixel(x, r.top) != after.pixel(x, r.top);
    changed += before.pixel(x, r.bottom - 1) != after.pixel(x, r.bottom - 1);
  }
  // The side columns skip the top and bottom rows, so each corner is counted once. For a rectangle
  // 10,10,50,30 with inset 5, the rows are y 15 and 34 for x 15..54, and the sides are x 15 and 54
  // for y 16..33.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    changed += before.pixel(r.left, y) != after.pixel(r.left, y);
    changed += before.pixel(r.right - 1, y) != after.pixel(r.right - 1, y);
  }
  return changed;
}

TEST(Keyboard, TheFocusMarkFollowsTheKeyboardAndNotTheMouse) {
  WithSkinWindow(u"basic", u"basic.xml", [](ui::Window& w) {
    auto shot = [&] { return Surface(w)->grab().toImage(); };
    ui::Control& folder = Get(w, u"LinkSelectDirectory");
    ui::Control& box = Get(w, u"CheckboxProtocol");
    const QImage unfocused = shot();

    // The mouse ticks the box but moves no focus and shows no mark.
    testing_support::Click(w, box);
    // A second click unticks the box again, so any remaining difference on its edge could only
    // come from a focus mark.
    testing_support::Click(w, box);
    EXPECT_EQ(ChangedEdgePixels(unfocused, shot(), box), 0);

    ASSERT_TRUE(TabTo(w, folder));
    const QImage onFolder = shot();
    EXPECT_GT(ChangedEdgePixels(unfocused, onFolder, folder), 0);
    // Only the control that Tab reached shows a mark on its edge.
    EXPECT_EQ(ChangedEdgePixels(unfocused, onFolder, box), 0);

    PressKey(Qt::Key_Tab);
    ASSERT_EQ(w.GetFocusedControl(), &box);
    const QImage onBox = shot();
    // The mark moves with the focus: it leaves the folder button's edge and appears on the box's.
    EXPECT_EQ(ChangedEdgePixels(unfocused, onBox, folder), 0);
    EXPECT_GT(ChangedEdgePixels(unfocused, onBox, box), 0);
  });
}

// Ways for the focused control to leave the Tab order while it keeps the focus, and back.
struct Leaving {
  const char* how;
  // Takes the focused control out of the Tab order without moving the focus.
  void (*leave)(ui::Control&);
  void (*back)(ui::Control&);
};

const Leaving kLeavings[] = {
    {"disabled", [](ui::Control& c) { c.SetEnabled(false); }, [](ui::Control& c) { c.SetEnabled(true); }},
    {"hidden", [](ui::Control& c) { c.SetAttribute(u"visible", u"false"); },
     [](ui::Control& c) { c.SetAttribute(u"visible", u"true"); }},
};

TEST(Keyboard, AFocusedControlThatLeavesTheTabOrderLosesItsMarkAndTabGoesOnFromItsPlace) {
  for (const Leaving& leaving : kLeavings) {
    for (const bool forward : {true, false}) {
      SCOPED_TRACE(std::string(leaving.how) + (forward ? ", Tab" : ", Shift+Tab"));
      WithSkinWindow(u"basic", u"basic.xml", [&](ui::Window& w) {
        auto shot = [&] { return Surface(w)->grab().toImage(); };
        ui::Control& box = Get(w, u"CheckboxProtocol");
        // The window with the control gone from the Tab order and no mark anywhere.
        leaving.leave(box);
        // The reference image shows the box disabled or hidden, and unfocused, so it has no mark.
        // The box is then restored so that TabTo can reach it.
        const QImage unmarked = shot();
        leaving.back(box);

        ASSERT_TRUE(TabTo(w, box));
        leaving.leave(box);
        // The box still holds the focus, yet its edge matches the unmarked image.
        EXPECT_EQ(ChangedEdgePixels(unmarked, shot(), box), 0);
        PressKey(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        // Tab and Shift+Tab continue from the box's place, reaching the controls on either side of
        // it in the order.
        EXPECT_EQ(FocusName(w), forward ? u"ButtonController" : u"LinkSelectDirectory");
      });
    }
  }
}

TEST(Keyboard, APressDraggedOffItsControlDoesNothingAndOneDraggedBackDoes) {
  WithSkinWindow(u"basic", u"basic.xml", [](ui::Window& w) {
    auto& box = Get<ui::CheckBox>(w, u"CheckboxProtocol");
    EventLog log;
    log.Watch(box);
    const ui::UiRect& r = box.GetPos();
    // A point 40 pixels past the box's right edge, on its top row, so it lies outside the box.
    const std::pair<int, int> off{r.right + 40, r.top};
    testing_support::PressAndDrag(w, box, {off});
    EXPECT_TRUE(log.seen.empty());
    EXPECT_FALSE(box.IsSelected());

    // Dragging off and back to the middle before letting go raises both events and ticks the box,
    // as an ordinary click would.
    testing_support::PressAndDrag(w, box, {off, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}});
    EXPECT_EQ(log.seen, (std::vector<std::string>{"up", "click"}));
    EXPECT_TRUE(box.IsSelected());
  });
}

}  // namespace
