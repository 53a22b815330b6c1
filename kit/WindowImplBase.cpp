/*
 * Reads the layout file from the theme path, the skin folder and the skin file joined in that
 * order, attaches the built tree, then runs InitWindow; clicks on "closebtn" or "minbtn" close or
 * minimise the window.
 */
#include "kit/WindowImplBase.h"

#include <QWidget>

#include "kit/GlobalManager.h"
#include "platform/ErrorBox.h"
#include "platform/Utf.h"

namespace ui {

void WindowImplBase::OnCreate() {
  static_cast<QWidget*>(GetHWND())->setObjectName(QString::fromStdU16String(GetWindowClassName()));
  const std::string folder = GlobalManager::GetThemePath() + platform::Utf16ToUtf8(GetSkinFolder()) + "/";
  const std::string path = folder + platform::Utf16ToUtf8(GetSkinFile());
  std::optional<Layout> layout;
  if (auto xml = GlobalManager::ReadFile(path)) layout = BuildLayout(*xml);
  // With no root attached, Create treats the window as failed and returns null.
  if (!layout) {
    platform::ShowErrorBox(u"The window layout " + platform::Utf8ToUtf16(path) + u" cannot be loaded.", u"Error");
    return;
  }
  // The folder, ending in a slash, becomes the skin path for the controls' images.
  AttachLayout(std::move(*layout), folder);
  InitWindow();
}

void WindowImplBase::OnClick(EventArgs& args) {
  const std::u16string& name = args.sender->GetName();
  if (name == u"closebtn") {
    Close();
  } else if (name == u"minbtn") {
    static_cast<QWidget*>(GetHWND())->showMinimized();
  }
}

}  // namespace ui
