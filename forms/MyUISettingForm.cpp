/*
 * Sets up the settings window from its own skin. InitWindow finds the controls by layout name,
 * marks the option of the table's current language, attaches a click handler to each language
 * option and writes the captions. A language click switches the table, rewrites this window's
 * captions and then the main window's texts. The main window's texts change only once
 * SetParentForm has given it, since ParentForm stays null until then. The boxes and fields are
 * read only when the window closes.
 */
#include "forms/MyUISettingForm.h"

#include "forms/ClassNames.h"
#include "forms/FormParts.h"
#include "forms/MyUIMainForm.h"

using forms::Find;
using forms::Text;

std::u16string MyUISettingForm::GetWindowClassName() const { return setting_window::kClassName; }

std::u16string MyUISettingForm::GetSkinFolder() { return u"setting"; }

std::u16string MyUISettingForm::GetSkinFile() { return u"setting.xml"; }

void MyUISettingForm::InitWindow() {
  SetIcon(forms::kIconId);

  using Option = ui::OptionTemplate<ui::Control>;
  using CheckBox = ui::CheckBoxTemplate<ui::Control>;
  using Label = ui::LabelTemplate<ui::Control>;
  // Each name must exist in the layout with this kind, since the pointers are used below without a
  // null check.
  SwitchSimpleChinese = Find<Option>(*this, u"SwitchSimpleChinese");
  SwitchTraditionalChinese = Find<Option>(*this, u"SwitchTraditionalChinese");
  SwitchEnglish = Find<Option>(*this, u"SwitchEnglish");
  SwitchJapanese = Find<Option>(*this, u"SwitchJapanese");
  SwitchLimitUploadSpeed = Find<CheckBox>(*this, u"SwitchLimitUploadSpeed");
  SwitchLimitDownloadSpeed = Find<CheckBox>(*this, u"SwitchLimitDownloadSpeed");
  SwitchAutorun = Find<CheckBox>(*this, u"SwitchAutorun");
  TextLanguageSetting = Find<Label>(*this, u"TextLanguageSetting");
  TextDownloadSetting = Find<Label>(*this, u"TextDownloadSetting");
  TextLimitUploadSpeed = Find<Label>(*this, u"TextLimitUploadSpeed");
  TextLimitDownloadSpeed = Find<Label>(*this, u"TextLimitDownloadSpeed");
  TextOtherSetting = Find<Label>(*this, u"TextOtherSetting");
  TextAutorun = Find<Label>(*this, u"TextAutorun");
  EditLimitUploadSpeed = Find<ui::RichEdit>(*this, u"EditLimitUploadSpeed");
  EditLimitDownloadSpeed = Find<ui::RichEdit>(*this, u"EditLimitDownloadSpeed");

  // Pairs each option with its table language code, the same four codes that
  // TellKitTheTextLanguage maps to locales.
  const struct {
    Option* option;
    const char16_t* code;
  } languages[] = {
      {SwitchSimpleChinese, u"CHS"},
      {SwitchTraditionalChinese, u"CHT"},
      {SwitchEnglish, u"ENG"},
      {SwitchJapanese, u"JPN"},
  };
  // Selecting from code raises no event, so opening the window never switches the language.
  const std::u16string current = Text(u"LANGUAGE_NAME");
  // At most one option opens selected, the first whose code matches; when the table reports none
  // of the four codes, all of them open clear.
  for (const auto& language : languages) {
    if (current == language.code) {
      language.option->Selected(true);
      break;
    }
  }
  // The options live no longer than this window, so the handlers may hold it directly.
  for (const auto& language : languages) {
    // The code is captured by value as a pointer to a string literal, which has static storage, so
    // the handler stays valid after this local array is gone.
    language.option->AttachClick([this, code = language.code](ui::EventArgs*) { return OnLanguageClick(code); });
  }

  ApplyLanguage();
}

void MyUISettingForm::SetParentForm(MyUIMainForm* form) { ParentForm = form; }

void MyUISettingForm::ApplyLanguage() {
  // Runs again after each language click, so the kit's glyph language follows the new table
  // language before the captions are rewritten.
  forms::TellKitTheTextLanguage();
  TextLanguageSetting->SetText(Text(u"TEXT_LANGUAGE_SETTING"));
  TextDownloadSetting->SetText(Text(u"TEXT_DOWNLOAD_SETTING"));
  TextLimitUploadSpeed->SetText(Text(u"TEXT_LIMIT_UPLOAD_SETTING"));
  TextLimitDownloadSpeed->SetText(Text(u"TEXT_LIMIT_DOWNLOAD_SETTING"));
  TextOtherSetting->SetText(Text(u"TEXT_OTHER_SETTING"));
  TextAutorun->SetText(Text(u"TEXT_AUTORUN_SETTING"));
}

// Nothing compares `code` with the current language, so clicking the selected option still reloads
// the table and rewrites both windows.
bool MyUISettingForm::OnLanguageClick(const char16_t* code) {
  MyLanguageTable::Instance().SetLanguage(code);
  ApplyLanguage();
  // Without a parent only this window changes. With one, the main button is also relabelled in the
  // new language, because that ApplyLanguage reads ControllerState.
  if (ParentForm) ParentForm->ApplyLanguage();
  return true;
}
