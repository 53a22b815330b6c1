#pragma once

#include <functional>
#include <string>

#include "platform/ErrorBox.h"

// The running instance's side of the flash request of a second one.
namespace platform {

// Listens on the socket of `name` (see SingleInstance.h) and calls `onRequest` on the UI thread for
// every request. Call once the main window exists, on the UI thread, after the lock is held.
void ListenForFlashRequests(const std::u16string& name, std::function<void()> onRequest);

// Draws the user's attention to the window (the window manager's demands-attention state, which
// lasts until the user turns to the window); the window keeps its place, size and state.
void FlashWindow(WindowHandle window);

}  // namespace platform
