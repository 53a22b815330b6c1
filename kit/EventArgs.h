#pragma once

#include <functional>

namespace ui {

class Control;

enum class EventType { kClick, kMouseButtonUp };

struct EventArgs {
  EventType type;
  Control* sender;
  int x;  // the mouse in window coordinates
  int y;
};

// Returns false to stop the kit's further handling of the event: later handlers and the default.
using EventCallback = std::function<bool(EventArgs*)>;

}  // namespace ui
