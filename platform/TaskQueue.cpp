#include "platform/TaskQueue.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {
namespace {

const QEvent::Type kWakeUp = static_cast<QEvent::Type>(QEvent::User + 1);

struct UiQueue {
  std::mutex lock;  // held while posting, so that the queue cannot go away under a poster
  TaskQueue* queue = nullptr;
};

UiQueue& TheUiQueue() {
  static UiQueue ui;
  return ui;
}

}  // namespace

void TaskQueue::Post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    tasks_.push_back(std::move(task));
  }
  QCoreApplication::postEvent(this, new QEvent(kWakeUp));
}

// One wake-up per task; the event itself is not read.
void TaskQueue::customEvent(QEvent*) {
  std::function<void()> task;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (tasks_.empty()) return;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  task();
}

void SetUiThreadQueue(TaskQueue* queue) {
  UiQueue& ui = TheUiQueue();
  std::lock_guard<std::mutex> guard(ui.lock);
  ui.queue = queue;
}

bool PostToUiThread(std::function<void()> task) {
  UiQueue& ui = TheUiQueue();
  std::lock_guard<std::mutex> guard(ui.lock);
  if (!ui.queue) return false;
  ui.queue->Post(std::move(task));
  return true;
}

}  // namespace platform
