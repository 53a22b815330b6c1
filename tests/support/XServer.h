#pragma once

#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"

namespace testing_support {

// An X server of this test's own: Xvfb on a free display from :100 on (1280x800x24), with openbox as the
// window manager when asked, and a compositing manager (xcompmgr, which draws no shadows of its
// own) when asked. Sets DISPLAY for this process, and so for every program it starts; stops them
// all on destruction and puts DISPLAY back as it was.
class XServer {
 public:
  explicit XServer(bool withWindowManager, bool withCompositor = false);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }

 private:
  class DisplayReservation;

  std::unique_ptr<DisplayReservation> reservation_;  // first, so that it is given up last
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ScopedEnvironment> displayVariable_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::unique_ptr<ChildProcess> compositor_;
  std::string display_;
};

}  // namespace testing_support
