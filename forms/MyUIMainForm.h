#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "kit/Button.h"
#include "kit/CheckBox.h"
#include "kit/EventArgs.h"
#include "kit/Label.h"
#include "kit/Progress.h"
#include "kit/RichEdit.h"
#include "kit/WindowImplBase.h"

// The client's main window: directory field, agreement box and links, the main button, progress,
// and the status strip. The kit owns the controls; the fields only point at them.
class MyUIMainForm : public ui::WindowImplBase {
 public:
  // The main button's states, with the values that ControllerState holds.
  enum ButtonState : std::int32_t { kStart = 0, kPause = 1, kInstall = 2 };

  std::u16string GetWindowClassName() const override;
  void InitWindow() override;
  void OnClose(bool& handled) override;
  std::u16string GetSkinFolder() override;
  std::u16string GetSkinFile() override;

  // Writes every text of the window in the current language.
  virtual void ApplyLanguage();
  virtual bool OnSelectDirectory(ui::EventArgs* args);
  virtual bool OnControllerClick(ui::EventArgs* args);
  virtual bool OnEndUserProtocolClick(ui::EventArgs* args);
  virtual bool OnPrivacyProtocolClick(ui::EventArgs* args);
  virtual bool OnOpenSettingClick(ui::EventArgs* args);
  virtual void UpdateStatus();

  ui::ButtonTemplate<ui::Control>* LinkSelectDirectory = nullptr;
  ui::Progress* ProgressDownload = nullptr;
  ui::RichEdit* EditSelectDirectory = nullptr;
  ui::ButtonTemplate<ui::Control>* ButtonController = nullptr;
  ui::ButtonTemplate<ui::Control>* ButtonOpenSetting = nullptr;
  ui::CheckBoxTemplate<ui::Control>* CheckboxProtocol = nullptr;
  ui::LabelTemplate<ui::Control>* TextEndUserProtocol = nullptr;
  ui::LabelTemplate<ui::Control>* TextUserPrivacyProtocol = nullptr;
  ui::LabelTemplate<ui::Control>* TextDownloadDirectory = nullptr;
  ui::LabelTemplate<ui::Control>* TextTitleBar = nullptr;
  ui::LabelTemplate<ui::Control>* TextDownloadBuffer = nullptr;
  ui::LabelTemplate<ui::Control>* TextAccepter = nullptr;
  ui::LabelTemplate<ui::Control>* TextBitTorrentState = nullptr;
  ui::LabelTemplate<ui::Control>* TextBitTorrentRate = nullptr;
  std::atomic<std::int32_t> refreshStarted{0};        // 1 once the first Start has begun the status refresh
  std::atomic<std::int32_t> ControllerState{kStart};  // a ButtonState

 private:
  // The main button's text for its current state.
  std::u16string ControllerText() const;
  // The main button's text, then its style class, then ControllerState.
  void SwitchController(ButtonState state);
  // The refresh's transition of the main button: from Pause to Install once the torrent seeds.
  void FollowTorrentState(std::int32_t torrentState);
  // Posts UpdateStatus to the UI thread once a second, for as long as this window exists.
  void StartStatusRefresh();
  // An error box owned by this window, with the caption of "TEXT_ERROR".
  void ShowError(const std::u16string& text);
};
