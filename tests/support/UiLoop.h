#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ui {
class Control;
class Window;
}  // namespace ui

namespace testing_support {

// Points Qt at its offscreen platform and a private runtime folder; call before the first window.
void UseOffscreenDisplay();

// From now on RunUiLoop shows its windows on the X server of DISPLAY (a test's own XServer), with a
// private runtime folder, instead of on Qt's offscreen platform.
void UseXDisplay();

// Runs the kit's UI loop on this thread as the client does, on the offscreen platform unless the
// test asked for X: thread 0 registered, the linked theme
// opened and the kit started; `init` then runs inside the loop's Init. Returns the loop's quit code.
int RunUiLoop(const std::function<void()>& init);

// Handles what is queued for the UI thread, and any timers due, for `ms` milliseconds.
void RunEventsFor(int ms);

// Handles events until `condition` holds; false when it still does not after `timeoutMs`.
bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs = 60000);

// Paints the whole window now, as the next frame would; what is painted no longer waits for one.
void RepaintNow(ui::Window& window);

// A left click in the middle of `control` where the window shows it now, as the mouse makes it.
void Click(ui::Window& window, ui::Control& control);

// Presses the left button in the middle of `control`, moves the mouse through `path` (points in
// window coordinates) and lets go at the last one.
void PressAndDrag(ui::Window& window, const ui::Control& control, const std::vector<std::pair<int, int>>& path);

// Typed into the text field of `control` (a RichEdit) key by key after a click into it.
void TypeInto(ui::Window& window, ui::Control& control, const std::u16string& text);

// A key as the keyboard gives it: to the widget that has the focus. `key` and `modifiers` are
// Qt::Key and Qt::KeyboardModifiers.
void PressKey(int key, int modifiers = 0);

// Presses Tab until `control` has the focus of `window`; false when the Tab order never reaches it.
bool TabTo(const ui::Window& window, const ui::Control& control);

// The shown kit windows whose class is `className`.
std::vector<ui::Window*> WindowsOfClass(const std::u16string& className);

}  // namespace testing_support
