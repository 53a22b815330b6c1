#include "kit/MessageLoop.h"

#include <QTimer>

#include "platform/TaskQueue.h"

namespace nbase {
namespace {

thread_local MessageLoop* current = nullptr;

}  // namespace

MessageLoop::MessageLoop() : queue_(std::make_unique<platform::TaskQueue>()), previous_(current) { current = this; }

MessageLoop::~MessageLoop() { current = previous_; }

MessageLoop* MessageLoop::Current() { return current; }

void MessageLoop::PostTask(Task task) { queue_->Post(std::move(task)); }

void MessageLoop::PostDelayedTask(Task task, TimeDelta delay) {
  // The timer must start in the loop's own thread, so the start itself is a queued task.
  platform::TaskQueue* queue = queue_.get();
  PostTask([queue, task = std::move(task), delay]() mutable {
    QTimer::singleShot(delay, Qt::PreciseTimer, queue, std::move(task));
  });
}

}  // namespace nbase
