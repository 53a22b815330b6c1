#pragma once

#include <functional>
#include <mutex>

namespace platform {

// A replaceable function behind a stand-in: tests put a recorder in place of what needs a person or
// the operating system. Set and Get may race with each other from any thread.
template <typename Signature>
class Hook {
 public:
  void Set(std::function<Signature> function) {
    std::lock_guard<std::mutex> guard(lock_);
    function_ = std::move(function);
  }
  // A copy, so that the caller runs it without holding the lock.
  std::function<Signature> Get() const {
    std::lock_guard<std::mutex> guard(lock_);
    return function_;
  }

 private:
  mutable std::mutex lock_;
  std::function<Signature> function_;
};

}  // namespace platform
