/*
 * Sets up the main window from the skin folder and file it names. InitWindow looks up each control
 * by its layout name, attaches the handlers and then writes every text through ApplyLanguage.
 * ApplyLanguage also resets the progress bar and status strip to their idle values, and the
 * settings window calls it again after a language change. Closing the window posts the quit
 * message that ends the application's loop.
 */
#include "forms/MyUIMainForm.h"

#include "forms/ClassNames.h"
#include "forms/FormParts.h"
#include "platform/Quit.h"
#include "text/TextFormat.h"

using forms::Find;
using forms::kIconId;
using forms::Text;

std::u16string MyUIMainForm::GetWindowClassName() const { return main_window::kClassName; }

std::u16string MyUIMainForm::GetSkinFolder() { return u"basic"; }

std::u16string MyUIMainForm::GetSkinFile() { return u"basic.xml"; }

void MyUIMainForm::InitWindow() {
  SetIcon(kIconId);

  using Button = ui::ButtonTemplate<ui::Control>;
  using Label = ui::LabelTemplate<ui::Control>;
  // Each name must exist in the layout with this kind, because Find gives null otherwise and the
  // calls below use these pointers unchecked.
  LinkSelectDirectory = Find<Button>(*this, u"LinkSelectDirectory");
  ProgressDownload = Find<ui::Progress>(*this, u"ProgressDownload");
  EditSelectDirectory = Find<ui::RichEdit>(*this, u"EditSelectDirectory");
  ButtonController = Find<Button>(*this, u"ButtonController");
  ButtonOpenSetting = Find<Button>(*this, u"ButtonOpenSetting");
  CheckboxProtocol = Find<ui::CheckBoxTemplate<ui::Control>>(*this, u"CheckboxProtocol");
  TextEndUserProtocol = Find<Label>(*this, u"TextEndUserProtocol");
  TextUserPrivacyProtocol = Find<Label>(*this, u"TextUserPrivacyProtocol");
  TextDownloadDirectory = Find<Label>(*this, u"TextDownloadDirectory");
  TextTitleBar = Find<Label>(*this, u"TextTitleBar");
  TextDownloadBuffer = Find<Label>(*this, u"TextDownloadBuffer");
  TextAccepter = Find<Label>(*this, u"TextAccepter");
  TextBitTorrentState = Find<Label>(*this, u"TextBitTorrentState");
  TextBitTorrentRate = Find<Label>(*this, u"TextBitTorrentRate");

  // Each handler runs only while this window exists.
  LinkSelectDirectory->AttachButtonUp(ToWeakCallback([this](ui::EventArgs* args) { return OnSelectDirectory(args); }));
  TextEndUserProtocol->AttachButtonUp(
      ToWeakCallback([this](ui::EventArgs* args) { return OnEndUserProtocolClick(args); }));
  TextUserPrivacyProtocol->AttachButtonUp(
      ToWeakCallback([this](ui::EventArgs* args) { return OnPrivacyProtocolClick(args); }));
  ButtonController->AttachClick(ToWeakCallback([this](ui::EventArgs* args) { return OnControllerClick(args); }));
  ButtonOpenSetting->AttachClick(ToWeakCallback([this](ui::EventArgs* args) { return OnOpenSettingClick(args); }));

  // Runs last, since it writes through the pointers found above.
  ApplyLanguage();
}

void MyUIMainForm::ApplyLanguage() {
  forms::TellKitTheTextLanguage();
  ProgressDownload->SetValue(0);
  TextTitleBar->SetText(Text(u"TEXT_TITLEBAR"));
  TextDownloadDirectory->SetText(Text(u"TEXT_DOWNLOAD_DIRECTORY"));
  TextDownloadBuffer->SetText(Text(u"TEXT_DOWNLOAD_BUFFER") + u" (0%)");
  TextAccepter->SetText(Text(u"TEXT_ACCEPTER"));
  TextEndUserProtocol->SetText(Text(u"TEXT_USER_ENDPROTOCOL"));
  TextUserPrivacyProtocol->SetText(Text(u"TEXT_USER_PRIVACYPROTOCOL"));
  TextBitTorrentState->SetText(Text(u"TEXT_BITTORRENT_STATE") + Text(u"TEXT_STATE_READY"));
  // Placeholder rates until the first refresh tick rewrites the strip, upload rate first, then
  // download.
  TextBitTorrentRate->SetText(text::FormatText(Text(u"TEXT_BITTORRENT_RATE"), {u"0b/s", u"0b/s"}));
  // A language change keeps the button's state: only its text is rewritten from ControllerState,
  // and the style class stays as SwitchController last set it.
  ButtonController->SetText(ControllerText());
}

void MyUIMainForm::OnClose(bool& handled) {
  // handled is left false rather than claiming the close for this window.
  platform::PostQuitMessage(0);
  handled = false;
}
