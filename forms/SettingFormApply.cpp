// What the settings window's boxes and fields do: they take effect when the window closes.
#include "download/MyTorrentDownloader.h"
#include "forms/MyUISettingForm.h"
#include "forms/RateLimitInput.h"
#include "platform/Autostart.h"

void MyUISettingForm::OnClose(bool& handled) {
  // The box opens clear each time, so a close that leaves it clear removes an earlier entry.
  // Neither outcome is reported: the entry is a convenience that nothing reads back.
  if (SwitchAutorun->IsSelected()) {
    platform::WriteAutostartEntry(platform::ExecutablePath());
  } else {
    platform::DeleteAutostartEntry();
  }

  const std::optional<int> upload =
      RateLimitFromField(SwitchLimitUploadSpeed->IsSelected(), EditLimitUploadSpeed->GetText());
  const std::optional<int> download =
      RateLimitFromField(SwitchLimitDownloadSpeed->IsSelected(), EditLimitDownloadSpeed->GetText());
  // Without a limit the driver, and with it the session, is not brought into being.
  if (upload || download) MyTorrentDownloader::Instance().SetRateLimits(upload, download);

  if (ui::Window* owner = GetOwner()) {
    owner->EnableWindow(true);
    owner->SetFocus();
  }
  handled = false;
}
