#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

class QSocketNotifier;

// Runs functions on the thread that creates this object, posted from any thread, in the order
// posted. Posting touches nothing of Qt: the functions pass through a queue of ours under a mutex
// and an event counter wakes the owning thread's loop, so that the thread sanitizer sees every
// hand-over.
namespace platform {

class TaskQueue : public QObject {
 public:
  TaskQueue();
  ~TaskQueue() override;
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  void Post(std::function<void()> task);

 private:
  // Runs as many tasks as were queued when the counter woke us; later ones wait for the next
  // wake-up.
  void RunQueued();

  int wakeUp_;  // eventfd
  QSocketNotifier* notifier_;
  std::mutex lock_;
  std::deque<std::function<void()>> tasks_;
};

// The queue of the thread that runs the UI loop, for the stand-ins that must reach that thread
// from others. The loop registers it once it exists and withdraws it (null) before it goes.
void SetUiThreadQueue(TaskQueue* queue);
// True once a UI loop has registered its queue, and still after that loop has ended.
bool UiLoopHasStarted();
// True on the thread whose UI loop runs now. Other threads ask this, not Qt, whose application
// object the UI thread may be destroying at that moment.
bool OnUiLoopThread();
// Queues `task` there; false when no UI loop runs. A task that the loop never runs is destroyed
// with the queue.
bool PostToUiThread(std::function<void()> task);

}  // namespace platform
