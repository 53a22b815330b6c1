#pragma once

#include <string>

#include "kit/WeakCallback.h"

// A thread object whose body runs the kit's UI loop: Init, the loop until a quit, Cleanup.
namespace nbase {

class FrameworkThread : public virtual SupportWeakCallback {
 public:
  explicit FrameworkThread(std::string name);
  ~FrameworkThread() override;
  FrameworkThread(const FrameworkThread&) = delete;
  FrameworkThread& operator=(const FrameworkThread&) = delete;

  // Runs the body on the calling thread and returns the quit code once Cleanup has run.
  int RunOnCurrentThreadWithLoop();

  const std::string& name() const { return name_; }

 protected:
  // Called on the loop's thread after the loop is built and before it runs.
  virtual void Init() {}
  // Called on the loop's thread after the loop has ended.
  virtual void Cleanup() {}

 private:
  std::string name_;
};

}  // namespace nbase
