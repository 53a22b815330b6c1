#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// Weak callbacks: a function bound to an object's life flag does nothing once the object is gone.
namespace nbase {

// The life flag itself carries no data; only whether it still exists matters.
struct WeakFlag {};

template <typename Function>
class WeakCallback {
 public:
  WeakCallback(std::weak_ptr<WeakFlag> flag, Function function)
      : flag_(std::move(flag)), function_(std::move(function)) {}

  // Calls the function while the flag lives; otherwise returns a default value (false for a bool
  // result) without calling it.
  template <typename... Args>
  auto operator()(Args&&... args) const -> decltype(std::declval<const Function&>()(std::forward<Args>(args)...)) {
    using Result = decltype(function_(std::forward<Args>(args)...));
    if (flag_.expired()) {
      if constexpr (std::is_void_v<Result>) {
        return;
      } else {
        return Result();
      }
    }
    return function_(std::forward<Args>(args)...);
  }

  bool Expired() const { return flag_.expired(); }

 private:
  std::weak_ptr<WeakFlag> flag_;
  Function function_;
};

// Base of every object that hands out weak callbacks; its flag dies with it.
class SupportWeakCallback {
 public:
  virtual ~SupportWeakCallback() = default;

  std::weak_ptr<WeakFlag> GetWeakFlag() const { return flag_; }

  template <typename Function>
  WeakCallback<Function> ToWeakCallback(Function function) const {
    return WeakCallback<Function>(flag_, std::move(function));
  }

 private:
  std::shared_ptr<WeakFlag> flag_ = std::make_shared<WeakFlag>();
};

}  // namespace nbase
