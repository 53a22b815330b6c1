// The main window's folder button and agreement links, with the folder chooser and the launcher
// answered by hooks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/FolderChooser.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/MainWindow.h"
#include "tests/support/ScopedLanguage.h"

namespace {

using testing_support::Click;
using testing_support::TypeInto;
using testing_support::WithMainWindow;

// Each case types `typed` into the folder field and has the chooser hook answer `chosen`; `field`
// is the text the field must hold afterwards. An empty `chosen` stands for a cancel, so the typed
// text must survive it.
struct PickerCase {
  const char16_t* typed;
  std::optional<std::u16string> chosen;  // none: the user cancels
  const char16_t* field;
};

// The cases cover an empty field, a trailing slash, surrounding blanks and the bare root folder,
// so any rewriting of the chooser's answer would fail one of them.
const PickerCase kPickerCases[] = {
    {u"/home/player/typed", u"/srv/games", u"/srv/games"},
    {u"/home/player/typed", std::nullopt, u"/home/player/typed"},
    {u"", std::nullopt, u""},
    {u"", u"/srv/games/", u"/srv/games/"},  // as the chooser gives it: nothing added
    {u"/x", u" /srv/a b ", u" /srv/a b "},  // nor trimmed
    {u"/x", u"/", u"/"},
};

TEST(MainFormPicker, WritesTheChosenFolderAsGivenAndKeepsTheFieldOnCancel) {
  for (const PickerCase& c : kPickerCases) {
    // Each case is named by its expected field text, narrowed one code unit at a time, which reads
    // correctly only for ASCII paths such as these.
    SCOPED_TRACE(std::string(c.field, c.field + std::char_traits<char16_t>::length(c.field)));
    std::vector<platform::WindowHandle> owners;
    // The hook captures this round's `c` and `owners` by reference, so it is installed anew on
    // every round.
    platform::SetFolderChooserHook([&](platform::WindowHandle owner) {
      owners.push_back(owner);
      return c.chosen;
    });
    WithMainWindow([&](MyUIMainForm& form) {
      TypeInto(form, *form.EditSelectDirectory, c.typed);
      // This assertion comes first so that a typing failure is not reported as a chooser failure.
      ASSERT_EQ(form.EditSelectDirectory->GetText(), c.typed);
      Click(form, *form.LinkSelectDirectory);
      EXPECT_EQ(form.EditSelectDirectory->GetText(), c.field);
      // The chooser belongs to the window in front: the main window, whose button was pressed.
      EXPECT_EQ(owners, std::vector<platform::WindowHandle>{form.GetHWND()});
    });
    // The hook must be cleared before this round's locals go out of scope, since it refers to
    // them.
    platform::SetFolderChooserHook(nullptr);
  }
}

// There are 4 languages, 3 button states and 2 box states, so 24 rounds. Each round must launch
// exactly the two pages in link order, 48 launches in all. The agreement box therefore never gates
// the links.
TEST(MainFormLinks, OpenTheirPagesInEveryLanguageAndButtonStateTickedOrNot) {
  const std::vector<std::u16string> pages = {u"https://127.0.0.3/tz-463557-1-1.html",
                                             u"https://127.0.0.4/Privacy.html"};
  testing_support::HookRecorder hooks;
  testing_support::ScopedLanguage language;
  WithMainWindow([&](MyUIMainForm& form) {
    // Counts the launches seen so far, so each round compares only the two it added.
    size_t opened = 0;
    for (const char16_t* code : {u"CHS", u"CHT", u"ENG", u"JPN"}) {
      language.Pick(code);
      for (MyUIMainForm::ButtonState state : {MyUIMainForm::kStart, MyUIMainForm::kPause, MyUIMainForm::kInstall}) {
        form.ControllerState = state;
        // ApplyLanguage runs after both the language and ControllerState are set, because it reads
        // both when it is called.
        form.ApplyLanguage();
        for (bool ticked : {false, true}) {
          // Clicks only when the box differs from the wanted state, so the box reaches `ticked`
          // however the previous round left it.
          if (form.CheckboxProtocol->IsSelected() != ticked) Click(form, *form.CheckboxProtocol);
          ASSERT_EQ(form.CheckboxProtocol->IsSelected(), ticked);
          Click(form, *form.TextEndUserProtocol);
          Click(form, *form.TextUserPrivacyProtocol);
          const std::vector<std::u16string> launches = hooks.Launches();
          ASSERT_EQ(launches.size(), opened + 2);
          EXPECT_EQ(std::vector<std::u16string>(launches.begin() + opened, launches.end()), pages);
          opened = launches.size();
        }
      }
    }
    // Puts the button state back to kStart before the window closes.
    form.ControllerState = MyUIMainForm::kStart;
  });
  // No click in any round may raise a message box.
  EXPECT_TRUE(hooks.Boxes().empty());
}

}  // namespace
