/*
 * Keeps a process-wide map from thread id numbers to the message loops registered under them,
 * guarded by one mutex. Posting looks the loop up and queues the task while still holding the
 * mutex. A repeated task is a chain of delayed posts in which each run schedules the next.
 */
#include "kit/ThreadManager.h"

#include <map>
#include <mutex>

#include "kit/MessageLoop.h"

namespace nbase {
namespace {

struct Registry {
  std::mutex lock;  // also held while posting, so that a loop cannot go away under a poster
  std::map<int, MessageLoop*> loops;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

bool ThreadManager::RegisterThread(int id) {
  MessageLoop* loop = MessageLoop::Current();
  if (!loop) return false;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // emplace leaves an existing entry untouched, so an id that is already taken returns false.
  return registry.loops.emplace(id, loop).second;
}

void ThreadManager::UnregisterThread() {
  MessageLoop* loop = MessageLoop::Current();
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (auto it = registry.loops.begin(); it != registry.loops.end();) {
    // Removes every id this thread's loop was registered under, since one loop may hold several.
    it = it->second == loop ? registry.loops.erase(it) : std::next(it);
  }
}

bool ThreadManager::PostTask(int id, Task task) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto it = registry.loops.find(id);
  if (it == registry.loops.end()) return false;
  it->second->PostTask(std::move(task));
  return true;
}

bool ThreadManager::PostDelayedTask(int id, Task task, TimeDelta delay) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto it = registry.loops.find(id);
  if (it == registry.loops.end()) return false;
  it->second->PostDelayedTask(std::move(task), delay);
  return true;
}

bool ThreadManager::PostRepeated(int id, Task task, std::function<bool()> alive, TimeDelta delay, int times) {
  // Zero runs means there is nothing to post, yet the call still counts as a success.
  if (times == 0) return true;
  auto run = [id, task, alive, delay, times] {
    if (!alive()) return;
    task();
    if (times == 1 || !alive()) return;
    // This post happens only after the task returns, so the delay counts from the end of each run.
    // A negative count passes on unchanged and never reaches 1.
    PostRepeated(id, task, alive, delay, times < 0 ? times : times - 1);
  };
  return PostDelayedTask(id, std::move(run), delay);
}

}  // namespace nbase
