#include "platform/TaskQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>
#include <thread>

namespace platform {
namespace {

struct UiQueue {
  std::mutex lock;  // held while posting, so that the queue cannot go away under a poster
  TaskQueue* queue = nullptr;
  std::thread::id thread;  // the thread that registered the queue
  bool started = false;    // a queue has been registered once
};

UiQueue& TheUiQueue() {
  static UiQueue ui;
  return ui;
}

}  // namespace

TaskQueue::TaskQueue()
    : wakeUp_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      notifier_(new QSocketNotifier(wakeUp_, QSocketNotifier::Read, this)) {
  connect(notifier_, &QSocketNotifier::activated, this, [this] { RunQueued(); });
}

TaskQueue::~TaskQueue() {
  delete notifier_;
  close(wakeUp_);
}

void TaskQueue::Post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    tasks_.push_back(std::move(task));
  }
  const std::uint64_t one = 1;
  (void)!write(wakeUp_, &one, sizeof(one));
}

void TaskQueue::RunQueued() {
  std::uint64_t count = 0;
  (void)!read(wakeUp_, &count, sizeof(count));
  std::size_t due = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    due = tasks_.size();
  }
  // One at a time from the front, so that a task that runs a nested loop (a modal box) leaves the
  // rest to that loop in their order.
  for (; due > 0; --due) {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

void SetUiThreadQueue(TaskQueue* queue) {
  UiQueue& ui = TheUiQueue();
  std::lock_guard<std::mutex> guard(ui.lock);
  ui.queue = queue;
  if (!queue) return;
  ui.started = true;
  ui.thread = std::this_thread::get_id();
}

bool UiLoopHasStarted() {
  UiQueue& ui = TheUiQueue();
  std::lock_guard<std::mutex> guard(ui.lock);
  return ui.started;
}

bool OnUiLoopThread() {
  UiQueue& ui = TheUiQueue();
  std::lock_guard<std::mutex> guard(ui.lock);
  return ui.queue && ui.thread == std::this_thread::get_id();
}

bool PostToUiThread(std::function<void()> task) {
  UiQueue& ui = TheUiQueue();
  std::lock_guard<std::mutex> guard(ui.lock);
  if (!ui.queue) return false;
  ui.queue->Post(std::move(task));
  return true;
}

}  // namespace platform
