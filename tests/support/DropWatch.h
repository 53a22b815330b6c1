#pragma once

#include <memory>

namespace testing_support {

// Shows when a task can never run again: capture the token in the task, and Dropped() turns true
// once whoever held the task (the kit's timers, say) has destroyed its last copy.
class DropWatch {
 public:
  // The token for the task to hold; take it once, before posting the task.
  std::shared_ptr<const char> TakeToken() { return std::move(token_); }
  bool Dropped() const { return watched_.expired(); }

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>();
  std::weak_ptr<const char> watched_ = token_;
};

}  // namespace testing_support
