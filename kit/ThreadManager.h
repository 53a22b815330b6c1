#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "kit/WeakCallback.h"

// Threads with a kit message loop registered under small numbers, and tasks posted to them from
// any thread.
namespace nbase {

using TimeDelta = std::chrono::milliseconds;
using Task = std::function<void()>;

class ThreadManager {
 public:
  // Registers the calling thread's message loop under `id`; false when the id is taken or the
  // thread runs no kit loop.
  static bool RegisterThread(int id);
  // Removes the calling thread's registration.
  static void UnregisterThread();

  // Queues `task` on the loop registered under `id`; it runs later, never inside this call.
  // False, and nothing queued, when no loop has that id.
  static bool PostTask(int id, Task task);
  static bool PostDelayedTask(int id, Task task, TimeDelta delay);

  // Runs `task` one `delay` after this call and again one `delay` after each run has ended,
  // `times` runs in all (-1: for ever). A dead flag stops it before a run and before the next one
  // is scheduled.
  template <typename Function>
  static bool PostRepeatedTask(int id, const WeakCallback<Function>& task, TimeDelta delay, int times = -1) {
    auto alive = [task] { return !task.Expired(); };
    return PostRepeated(id, Task(task), std::move(alive), delay, times);
  }

 private:
  static bool PostRepeated(int id, Task task, std::function<bool()> alive, TimeDelta delay, int times);
};

}  // namespace nbase
