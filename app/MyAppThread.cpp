#include "app/MyAppThread.h"

#include "forms/ClassNames.h"
#include "forms/MyUIMainForm.h"
#include "forms/UiThread.h"
#include "kit/GlobalManager.h"
#include "kit/ThreadManager.h"
#include "platform/FlashRequests.h"
#include "platform/Quit.h"

namespace {

const int kThemeId = 105;

}  // namespace

MyAppThread::MyAppThread() : nbase::FrameworkThread("UIThread") {}

void MyAppThread::Init() {
  nbase::ThreadManager::RegisterThread(forms::kUiThreadId);
  ui::GlobalManager::OpenResZip(kThemeId, "THEME", "");
  ui::GlobalManager::Startup(u"resources\\", nullptr, false, u"themes\\default", u"lang\\zh_CN");

  // The kit owns the window from here and deletes it once it has closed.
  auto* form = new MyUIMainForm();
  if (!form->Create(nullptr, main_window::kClassName)) {
    // Without its window the client has nothing to show and nothing would end the loop.
    delete form;
    platform::PostQuitMessage(0);
    return;
  }
  form->CenterWindow();
  form->ShowWindow(true, true);

  // A second instance's request flashes this window while it exists.
  platform::ListenForFlashRequests(main_window::kClassName,
                                   form->ToWeakCallback([form] { platform::FlashWindow(form->GetHWND()); }));
}

void MyAppThread::Cleanup() {
  ui::GlobalManager::Shutdown();
  nbase::ThreadManager::UnregisterThread();
}
