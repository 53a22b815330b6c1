#pragma once

#include <QPoint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace ui {
class Control;
class Window;
}  // namespace ui

namespace testing_support {

// Where the windows of a test show: Qt's offscreen platform, or the X server of the test's XServer.
enum class Display { kOffscreen, kX };

// Points Qt at its offscreen platform and a private runtime folder; call before the first window.
void UseOffscreenDisplay();

// Runs the kit's UI loop on this thread as the client does: thread 0 registered, the linked theme
// opened and the kit started; `init` then runs inside the loop's Init. Returns the loop's quit code.
int RunUiLoop(const std::function<void()>& init, Display display = Display::kOffscreen);

// Handles what is queued for the UI thread, and any timers due, for `ms` milliseconds.
void RunEventsFor(int ms);

// Handles events until `condition` holds; false when it still does not after `timeoutMs`.
bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs = 60000);

// Handles everything queued to the UI thread's objects before this call, such as a close that the
// kit has asked a window for; false when that has not happened after `timeoutMs`.
bool RunEventsQueuedSoFar(int timeoutMs = 60000);

// The toolkit's widget that shows `window`: where its input arrives and what a picture of it takes.
QWidget* Surface(const ui::Window& window);

// Shows `window` and handles events until it is the active window, as a person waits for it before
// reaching for the mouse or the keyboard; false when it never becomes that.
bool ShowInFront(ui::Window& window);

// Paints the whole window now, as the next frame would; what is painted no longer waits for one.
void RepaintNow(ui::Window& window);

// The middle of `control` in the widget of `window`, where the window shows it now: a changed
// window is laid out and painted first, as a person would have seen it before reaching for the mouse.
QPoint ShownMiddle(ui::Window& window, const ui::Control& control);

// A left click in the middle of `control` where the window shows it now, as the mouse makes it.
void Click(ui::Window& window, ui::Control& control);

// Presses the left button in the middle of `control`, moves the mouse through `path` (points in
// the coordinates of the controls' positions) and lets go at the last one.
void PressAndDrag(ui::Window& window, const ui::Control& control, const std::vector<std::pair<int, int>>& path);

// The middle of `control` on the screen, where a person's pointer clicks it.
QPoint OnScreen(ui::Window& window, const ui::Control& control);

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
