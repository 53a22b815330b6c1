// The main window on Qt's offscreen platform: its controls, its texts in the four languages, and
// the end of the UI loop when it closes.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "forms/MyUIMainForm.h"
#include "kit/Option.h"
#include "platform/UserLanguage.h"
#include "tests/support/FourLanguages.h"
#include "tests/support/MainWindow.h"
#include "tests/support/ScopedLanguage.h"
#include "text/MyLanguageTable.h"

namespace {

// Reads the table for whatever language is current when it is called, so expectations follow the
// language set by a hook or a pick.
std::u16string Text(const char16_t* id) { return MyLanguageTable::Instance().GetText(id); }

using testing_support::Click;
using testing_support::Language;
using testing_support::ScopedLanguage;
using testing_support::WithMainWindow;

// The window has 3 buttons, a progress bar, an edit field, a check box and 8 labels, which makes
// fourteen controls.
TEST(MainForm, FindsItsFourteenControlsWithTheirKinds) {
  WithMainWindow([](MyUIMainForm& form) {
    using Button = ui::ButtonTemplate<ui::Control>;
    using CheckBox = ui::CheckBoxTemplate<ui::Control>;
    // These three must be buttons but not check boxes, which would make a click toggle them.
    ui::Control* buttons[] = {form.LinkSelectDirectory, form.ButtonController, form.ButtonOpenSetting};
    for (ui::Control* button : buttons) {
      ASSERT_NE(button, nullptr);
      EXPECT_NE(dynamic_cast<Button*>(button), nullptr);
      EXPECT_EQ(dynamic_cast<CheckBox*>(button), nullptr);
    }
    ASSERT_NE(form.ProgressDownload, nullptr);
    ASSERT_NE(form.EditSelectDirectory, nullptr);
    ASSERT_NE(form.CheckboxProtocol, nullptr);
    // The protocol box must be a plain check box, not of the option kind.
    EXPECT_EQ(dynamic_cast<ui::OptionTemplate<ui::Control>*>(form.CheckboxProtocol), nullptr);
    ui::Control* labels[] = {form.TextEndUserProtocol, form.TextUserPrivacyProtocol, form.TextDownloadDirectory,
                             form.TextTitleBar,        form.TextDownloadBuffer,      form.TextAccepter,
                             form.TextBitTorrentState, form.TextBitTorrentRate};
    for (ui::Control* label : labels) {
      ASSERT_NE(label, nullptr);
      // Labels must not be buttons.
      EXPECT_EQ(dynamic_cast<Button*>(label), nullptr);
    }
    // A fresh window is in kStart with no refresh started, an empty folder field and a clear box.
    EXPECT_EQ(form.ControllerState.load(), MyUIMainForm::kStart);
    EXPECT_EQ(form.refreshStarted.load(), 0);
    EXPECT_EQ(form.EditSelectDirectory->GetText(), u"");
    EXPECT_FALSE(form.CheckboxProtocol->IsSelected());
    // The executable's icon 101, decoded.
    EXPECT_EQ(static_cast<QWidget*>(form.GetHWND())->windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
  });
}

class MainFormLanguage : public testing::TestWithParam<Language> {};

TEST_P(MainFormLanguage, ShowsEveryTextInTheUsersLanguage) {
  // The hook answers with this case's language id. It is installed before the window is created,
  // because the window takes its language when it is created.
  platform::SetUserLanguageHook([] { return GetParam().langId; });
  WithMainWindow([](MyUIMainForm& form) {
    // Confirms that the table loaded the language this case names before any window text is
    // compared.
    EXPECT_EQ(Text(u"LANGUAGE_NAME"), GetParam().code);
    EXPECT_EQ(form.TextTitleBar->GetText(), Text(u"TEXT_TITLEBAR"));
    EXPECT_EQ(form.TextDownloadDirectory->GetText(), Text(u"TEXT_DOWNLOAD_DIRECTORY"));
    // The buffer label is its caption followed by the percent suffix, which is " (0%)" in a fresh
    // window.
    EXPECT_EQ(form.TextDownloadBuffer->GetText(), Text(u"TEXT_DOWNLOAD_BUFFER") + u" (0%)");
    EXPECT_EQ(form.TextAccepter->GetText(), Text(u"TEXT_ACCEPTER"));
    EXPECT_EQ(form.TextEndUserProtocol->GetText(), Text(u"TEXT_USER_ENDPROTOCOL"));
    EXPECT_EQ(form.TextUserPrivacyProtocol->GetText(), Text(u"TEXT_USER_PRIVACYPROTOCOL"));
    EXPECT_EQ(form.TextBitTorrentState->GetText(), Text(u"TEXT_BITTORRENT_STATE") + Text(u"TEXT_STATE_READY"));
    EXPECT_EQ(form.ButtonController->GetText(), Text(u"TEXT_BUTTON_CONTROLLER_START"));
    // Only "0b/s" is looked for, because the rest of the rate text differs by language.
    EXPECT_NE(form.TextBitTorrentRate->GetText().find(u"0b/s"), std::u16string::npos);
    EXPECT_EQ(form.ProgressDownload->GetValue(), 0);

    // The comma between the two links keeps its layout text; the native window text stays too.
    int commas = 0;
    // Counts unnamed labels whose text is ","; exactly one proves that applying the language left
    // the layout's separator alone.
    form.VisitControls([&](ui::Control* control) {
      auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(control);
      if (label && label->GetName().empty() && label->GetText() == u",") ++commas;
    });
    EXPECT_EQ(commas, 1);
    // The native window text is the same in every language.
    EXPECT_EQ(form.GetWindowText(), u"ZelvaneShareDLClient");
  });
  // Cleared so that later tests see the platform's own language again.
  platform::SetUserLanguageHook(nullptr);
}

// One case per entry of kLanguages, each named by LanguageCaseName.
INSTANTIATE_TEST_SUITE_P(FourLanguages, MainFormLanguage, testing::ValuesIn(testing_support::kLanguages),
                         testing_support::LanguageCaseName);

TEST(MainForm, EnglishTextsAreTheCataloguesOwn) {
  // Literal strings are compared here, so a change to the English catalogue shows up as a failure.
  platform::SetUserLanguageHook([] { return platform::LangId{0x0409}; });
  WithMainWindow([](MyUIMainForm& form) {
    EXPECT_EQ(form.TextDownloadBuffer->GetText(), u"Download Progress (0%)");
    EXPECT_EQ(form.TextBitTorrentState->GetText(), u"Current Status: Ready to go");
    EXPECT_EQ(form.TextBitTorrentRate->GetText(), u"Upload: 0b/s Download: 0b/s");
    EXPECT_EQ(form.ButtonController->GetText(), u"Start");
  });
  platform::SetUserLanguageHook(nullptr);
}

TEST(MainForm, ApplyLanguageFollowsThePickedLanguageAndTheButtonState) {
  ScopedLanguage language;
  WithMainWindow([&](MyUIMainForm& form) {
    language.Pick(u"ENG");
    // The state is set before the pick in one step and after it in the next, so the button text
    // cannot depend on that order.
    form.ControllerState = MyUIMainForm::kPause;
    form.ApplyLanguage();
    EXPECT_EQ(form.ButtonController->GetText(), u"Pause");
    form.ControllerState = MyUIMainForm::kInstall;
    language.Pick(u"JPN");
    form.ApplyLanguage();
    EXPECT_EQ(form.ButtonController->GetText(), Text(u"TEXT_BUTTON_CONTROLLER_INSTALL"));
    // Applying a language leaves the native window text alone.
    EXPECT_EQ(form.GetWindowText(), u"ZelvaneShareDLClient");
  });
}

// WithMainWindow returns the UI loop's exit code. The weak flag expires only once the form has
// been deleted.
TEST(MainForm, ClosingItEndsTheLoopWithZeroAndDeletesIt) {
  std::weak_ptr<nbase::WeakFlag> life;
  const int code = WithMainWindow([&](MyUIMainForm& form) { life = form.GetWeakFlag(); });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(life.expired());
}

}  // namespace
