#include "platform/FolderChooser.h"

#include <QDir>
#include <QFileDialog>

#include "platform/Hook.h"

namespace platform {
namespace {

Hook<std::optional<std::u16string>(WindowHandle)>& TestHook() {
  static Hook<std::optional<std::u16string>(WindowHandle)> hook;
  return hook;
}

}  // namespace

std::optional<std::u16string> ChooseFolder(WindowHandle owner) {
  if (auto hook = TestHook().Get()) return hook(owner);
  // No folder is chosen for the user; the chooser starts at home rather than wherever the process
  // happens to run, so that accepting at once never hands back the working directory.
  const QString folder = QFileDialog::getExistingDirectory(static_cast<QWidget*>(owner), QString(), QDir::homePath(),
                                                           QFileDialog::ShowDirsOnly);
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdU16String();
}

void SetFolderChooserHook(std::function<std::optional<std::u16string>(WindowHandle)> hook) {
  TestHook().Set(std::move(hook));
}

}  // namespace platform
