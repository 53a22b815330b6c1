#include "platform/FolderChooser.h"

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
  const QString folder =
      QFileDialog::getExistingDirectory(static_cast<QWidget*>(owner), QString(), QString(), QFileDialog::ShowDirsOnly);
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdU16String();
}

void SetFolderChooserHook(std::function<std::optional<std::u16string>(WindowHandle)> hook) {
  TestHook().Set(std::move(hook));
}

}  // namespace platform
