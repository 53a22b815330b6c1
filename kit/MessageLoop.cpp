#include "kit/MessageLoop.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>

namespace nbase {
namespace {

thread_local MessageLoop* current = nullptr;

}  // namespace

MessageLoop::MessageLoop() : receiver_(std::make_unique<QObject>()), previous_(current) { current = this; }

MessageLoop::~MessageLoop() { current = previous_; }

MessageLoop* MessageLoop::Current() { return current; }

void MessageLoop::PostTask(Task task) {
  QMetaObject::invokeMethod(receiver_.get(), std::move(task), Qt::QueuedConnection);
}

void MessageLoop::PostDelayedTask(Task task, TimeDelta delay) {
  // The timer must start in the loop's own thread, so the start itself is a queued task.
  QObject* receiver = receiver_.get();
  PostTask([receiver, task = std::move(task), delay]() mutable {
    QTimer::singleShot(delay, Qt::PreciseTimer, receiver, std::move(task));
  });
}

}  // namespace nbase
