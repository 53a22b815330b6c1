#pragma once

#include <functional>

namespace testing_support {

// Points Qt at its offscreen platform and a private runtime folder; call before the first window.
void UseOffscreenDisplay();

// Runs the kit's UI loop on this thread as the client does: thread 0 registered, the linked theme
// opened and the kit started; `init` then runs inside the loop's Init. Returns the loop's quit code.
int RunUiLoop(const std::function<void()>& init);

// Handles what is queued for the UI thread, and any timers due, for `ms` milliseconds.
void RunEventsFor(int ms);

}  // namespace testing_support
