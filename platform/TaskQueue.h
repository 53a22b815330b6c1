#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

// Runs functions on the thread that this object belongs to, posted from any thread. Qt's event
// queue carries only a wake-up; the functions themselves pass through a queue of ours under a
// mutex, so that the hand-over between threads is visible to the thread sanitizer.
namespace platform {

class TaskQueue : public QObject {
 public:
  void Post(std::function<void()> task);

 protected:
  void customEvent(QEvent* event) override;

 private:
  std::mutex lock_;
  std::deque<std::function<void()>> tasks_;
};

// The queue of the thread that runs the UI loop, for the stand-ins that must reach that thread
// from others. The loop registers it once it exists and withdraws it (null) before it goes.
void SetUiThreadQueue(TaskQueue* queue);
// Queues `task` there; false when no UI loop runs. A task that the loop never runs is destroyed
// with the queue.
bool PostToUiThread(std::function<void()> task);

}  // namespace platform
