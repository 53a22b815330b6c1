#include "kit/MessageLoop.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include "platform/TaskQueue.h"

namespace nbase {
namespace {

thread_local MessageLoop* current = nullptr;

}  // namespace

MessageLoop::MessageLoop() : queue_(std::make_unique<platform::TaskQueue>()), previous_(current) {
  current = this;
  // The loop on the application's thread also carries the stand-ins' requests from other threads.
  if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
    platform::SetUiThreadQueue(queue_.get());
    servesUiThread_ = true;
  }
}

MessageLoop::~MessageLoop() {
  if (servesUiThread_) platform::SetUiThreadQueue(nullptr);
  current = previous_;
}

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
