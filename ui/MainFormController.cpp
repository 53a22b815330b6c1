// The main button: Start (with the torrent-file checks), Pause, Install.
#include "download/MyTorrentDownloader.h"
#include "download/TextConversion.h"
#include "download/TorrentCheck.h"
#include "download/TorrentErrorText.h"
#include "platform/ErrorBox.h"
#include "ui/ControllerLook.h"
#include "ui/FormParts.h"
#include "ui/MyUIMainForm.h"

using forms::Text;

void MyUIMainForm::ShowError(const std::u16string& text) {
  platform::ShowErrorBox(text, Text(u"TEXT_ERROR"), GetHWND());
}

void MyUIMainForm::SwitchController(std::int32_t state) {
  const ControllerLook& look = ControllerLookOf(state);
  ButtonController->SetText(Text(look.textId));
  ButtonController->SetClass(look.styleClass);
  ControllerState = state;
}

bool MyUIMainForm::OnControllerClick(ui::EventArgs*) {
  if (!CheckboxProtocol->IsSelected()) {
    ShowError(Text(u"NEED_ACCEPT_CONTRACT"));
    return true;
  }
  switch (ControllerState.load()) {
    case 1:
      MyTorrentDownloader::Instance().Pause();
      SwitchController(0);
      return true;
    case 2:
      MyTorrentDownloader::Instance().Install();
      return true;
    default:
      break;
  }

  if (EditSelectDirectory->GetText().empty()) {
    ShowError(Text(u"NEED_SELECT_DIRECTORY"));
    return true;
  }
  if (refreshStarted == 0) {
    StartStatusRefresh();
    refreshStarted = 1;
  }
  // Pause before the checks, which hold this thread for as long as the fetches take.
  SwitchController(1);

  std::string savePath;
  WideToUtf8(EditSelectDirectory->GetText(), savePath);
  std::u16string url = Text(u"TEXT_TORRENT_URL_FIRST");
  MyTorrentDownloader::Instance();  // the driver and its session exist from the first Start on
  if (!CheckTorrentUrl(url)) {
    url = Text(u"TEXT_TORRENT_URL_SECOND");
    if (!CheckTorrentUrl(url)) {
      ShowError(TorrentErrorText(url, u"5"));
      return true;
    }
  }

  MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
  if (driver.IsIdle()) {
    driver.Start(url, savePath);
  } else {
    driver.Resume();  // the running worker keeps its own address and directory
  }
  return true;
}
