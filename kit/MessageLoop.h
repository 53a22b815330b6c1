#pragma once

#include <memory>

#include "kit/ThreadManager.h"

namespace platform {
class TaskQueue;
}

// The task queue of a thread that runs the kit's UI loop: tasks arrive from any thread and run
// inside that thread's Qt event loop.
namespace nbase {

class MessageLoop {
 public:
  MessageLoop();
  ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  // The loop of the calling thread, or null.
  static MessageLoop* Current();

  // Both are safe from any thread.
  void PostTask(Task task);
  void PostDelayedTask(Task task, TimeDelta delay);

 private:
  std::unique_ptr<platform::TaskQueue> queue_;  // belongs to the loop's thread
  MessageLoop* previous_;
  bool servesUiThread_ = false;
};

}  // namespace nbase
