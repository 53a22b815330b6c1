// The main window's settings button.
#include "forms/MyUIMainForm.h"
#include "forms/MyUISettingForm.h"

bool MyUIMainForm::OnOpenSettingClick(ui::EventArgs*) {
  // Once its native window exists the kit owns the settings window and deletes it after it closes.
  auto* setting = new MyUISettingForm();
  if (!setting->Create(GetHWND(), u"")) {
    delete setting;
    return true;
  }
  // Disabled until the settings window closes, so that only one is ever open.
  EnableWindow(false);
  setting->SetParentForm(this);
  setting->CenterWindow();
  setting->ShowWindow(true, true);
  return true;
}
