// The main window's folder button and its two agreement links.
#include "forms/FormParts.h"
#include "forms/MyUIMainForm.h"
#include "platform/FolderChooser.h"
#include "platform/OpenWithDefaultApp.h"

namespace {

// The page's address is a text of the table; whether a browser opened it is nobody's concern here.
void OpenPage(const std::u16string& id) { platform::OpenWithDefaultApp(forms::Text(id)); }

}  // namespace

bool MyUIMainForm::OnSelectDirectory(ui::EventArgs*) {
  // The chooser starts from nowhere in particular: the field's text is not handed to it.
  const std::optional<std::u16string> folder = platform::ChooseFolder(ui::Window::GetForegroundWindow());
  if (folder) EditSelectDirectory->SetText(*folder);
  return true;
}

bool MyUIMainForm::OnEndUserProtocolClick(ui::EventArgs*) {
  OpenPage(u"URL_ENDUSER_PROTOCOL");
  return true;
}

bool MyUIMainForm::OnPrivacyProtocolClick(ui::EventArgs*) {
  OpenPage(u"URL_PRIVACYPROTOCOL");
  return true;
}
