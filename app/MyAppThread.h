#pragma once

#include "kit/FrameworkThread.h"

// The UI thread: the process's main thread running the kit's UI loop.
class MyAppThread : public nbase::FrameworkThread {
 public:
  MyAppThread();

 protected:
  // Opens the theme, starts the kit and shows the main window.
  void Init() override;
  // Shuts the kit down.
  void Cleanup() override;
};
