#pragma once

#include <string>

#include "kit/CheckBox.h"
#include "kit/EventArgs.h"
#include "kit/Label.h"
#include "kit/Option.h"
#include "kit/RichEdit.h"
#include "kit/WindowImplBase.h"

class MyUIMainForm;

// The settings window, owned by the main window: the interface language, which applies at once,
// and the rate limits and start-with-login switch, which apply when the window closes. It opens
// with only the current language selected and everything else clear.
class MyUISettingForm : public ui::WindowImplBase {
 public:
  std::u16string GetWindowClassName() const override;
  void InitWindow() override;
  void OnClose(bool& handled) override;
  std::u16string GetSkinFolder() override;
  std::u16string GetSkinFile() override;

  // The main window, whose texts follow a language picked here.
  virtual void SetParentForm(MyUIMainForm* form);
  // Writes the six setting captions in the current language.
  virtual void ApplyLanguage();

  ui::OptionTemplate<ui::Control>* SwitchSimpleChinese = nullptr;
  ui::OptionTemplate<ui::Control>* SwitchTraditionalChinese = nullptr;
  ui::OptionTemplate<ui::Control>* SwitchEnglish = nullptr;
  ui::OptionTemplate<ui::Control>* SwitchJapanese = nullptr;
  ui::CheckBoxTemplate<ui::Control>* SwitchLimitUploadSpeed = nullptr;
  ui::CheckBoxTemplate<ui::Control>* SwitchLimitDownloadSpeed = nullptr;
  ui::CheckBoxTemplate<ui::Control>* SwitchAutorun = nullptr;
  ui::RichEdit* EditLimitUploadSpeed = nullptr;
  ui::RichEdit* EditLimitDownloadSpeed = nullptr;
  ui::LabelTemplate<ui::Control>* TextLanguageSetting = nullptr;
  ui::LabelTemplate<ui::Control>* TextDownloadSetting = nullptr;
  ui::LabelTemplate<ui::Control>* TextLimitUploadSpeed = nullptr;
  ui::LabelTemplate<ui::Control>* TextLimitDownloadSpeed = nullptr;
  ui::LabelTemplate<ui::Control>* TextOtherSetting = nullptr;
  ui::LabelTemplate<ui::Control>* TextAutorun = nullptr;
  MyUIMainForm* ParentForm = nullptr;

 private:
  // A click on the option of `code`, selected already or not.
  bool OnLanguageClick(const char16_t* code);
};
