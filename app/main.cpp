#include <curl/curl.h>

#include "app/MyAppThread.h"
#include "download/MyTorrentDownloader.h"
#include "forms/ClassNames.h"
#include "platform/ErrorBox.h"
#include "platform/QtErrorBox.h"
#include "platform/SingleInstance.h"

// Arguments are accepted and have no effect.
int main() {
  platform::InstallErrorBox();

  if (!platform::AcquireSingleInstance(main_window::kClassName)) {
    platform::RequestFlash(main_window::kClassName);
    return 0;
  }

  if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) {
    platform::ShowErrorBox(u"ERROR: .", u"ERROR");
    return 1;
  }

  {
    MyAppThread thread;
    thread.RunOnCurrentThreadWithLoop();
  }
  // The worker ends now, while everything it may still call (the box, the debug output, the texts)
  // exists: some of those are made after the driver and would go before it at exit.
  MyTorrentDownloader::ShutdownIfMade();
  // The process ends here whatever code the quit carried. The function-local singletons then go in
  // the reverse order of their creation: the download driver before the text table.
  return 0;
}
