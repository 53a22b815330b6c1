#pragma once

#include <cstdint>

// How the main button looks in each of its states: 0 Start, 1 Pause, 2 Install.
struct ControllerLook {
  const char16_t* textId;
  const char16_t* styleClass;
};

const ControllerLook& ControllerLookOf(std::int32_t state);
