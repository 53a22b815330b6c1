// The main button's state machine, all of it: the look of each state (Start, Pause, Install), the
// transitions of a press, and the one that the status refresh makes once the torrent is seeding.
#include <libtorrent/torrent_status.hpp>

#include "download/MyTorrentDownloader.h"
#include "download/TextConversion.h"
#include "download/TorrentCheck.h"
#include "download/TorrentErrorText.h"
#include "forms/FormParts.h"
#include "forms/MyUIMainForm.h"
#include "platform/ErrorBox.h"

using forms::Text;

namespace {

// How the button looks in each of its states.
struct ControllerLook {
  const char16_t* textId;
  const char16_t* styleClass;
};

const ControllerLook& ControllerLookOf(MyUIMainForm::ButtonState state) {
  // In the order of the states' values.
  static const ControllerLook kLooks[] = {
      {u"TEXT_BUTTON_CONTROLLER_START", u"btn_global_normal"},
      {u"TEXT_BUTTON_CONTROLLER_PAUSE", u"btn_global_warning"},
      {u"TEXT_BUTTON_CONTROLLER_INSTALL", u"btn_global_primary"},
  };
  return kLooks[state];
}

}  // namespace

void MyUIMainForm::ShowError(const std::u16string& text) {
  platform::ShowErrorBox(text, Text(u"TEXT_ERROR"), GetHWND());
}

std::u16string MyUIMainForm::ControllerText() const {
  return Text(ControllerLookOf(static_cast<ButtonState>(ControllerState.load())).textId);
}

void MyUIMainForm::SwitchController(ButtonState state) {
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
  switch (static_cast<ButtonState>(ControllerState.load())) {
    case kPause:
      MyTorrentDownloader::Instance().Pause();
      SwitchController(kStart);
      return true;
    case kInstall:
      MyTorrentDownloader::Instance().Install();
      return true;
    case kStart:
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
  SwitchController(kPause);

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

void MyUIMainForm::FollowTorrentState(std::int32_t torrentState) {
  // Only from Pause: a torrent that seeds while the button reads Start waits for the next Start.
  if (torrentState == lt::torrent_status::seeding && ControllerState == kPause) SwitchController(kInstall);
}
