#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/ClassNames.h"
#include "forms/MyUIMainForm.h"
#include "forms/MyUISettingForm.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiLoop.h"

namespace testing_support {

// The settings windows that are open.
inline std::vector<ui::Window*> OpenSettingWindows() { return WindowsOfClass(setting_window::kClassName); }

// The one settings window that is open, once it is in front, as a person waits for it; null unless
// exactly one is open.
inline MyUISettingForm* OpenedSettings() {
  const std::vector<ui::Window*> open = OpenSettingWindows();
  auto* setting = open.size() == 1 ? dynamic_cast<MyUISettingForm*>(open.front()) : nullptr;
  if (!setting || !RunEventsUntil([&] { return ui::Window::GetForegroundWindow() == setting->GetHWND(); })) {
    return nullptr;
  }
  return setting;
}

// Opens the settings window as a person does, with the main window's settings button; null unless
// exactly one is open then.
inline MyUISettingForm* OpenSettings(MyUIMainForm& main) {
  Click(main, *main.ButtonOpenSetting);
  return OpenedSettings();
}

// Closes the settings window with its close button; true once the kit has deleted it.
inline bool CloseSettings(MyUISettingForm& setting) {
  const std::weak_ptr<nbase::WeakFlag> life = setting.GetWeakFlag();
  Click(setting, *setting.FindControl(u"closebtn"));
  return RunEventsUntil([&] { return life.expired(); });
}

// Every close of the settings window writes or deletes the autostart entry: the tests keep it in a
// folder of their own.
class TempConfigHome : public testing::Test {
 protected:
  std::filesystem::path AutostartEntry() const { return configHome / "autostart" / "ZelvaneShareDLClient.desktop"; }

  const TempDir configHome{"config-home"};
  const ScopedEnvironment configHomeVariable{"XDG_CONFIG_HOME", configHome.string()};
};

}  // namespace testing_support
