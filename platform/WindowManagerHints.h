#pragma once

class QRect;
class QWindow;

// What the desktop's window manager is told about a window, and asked for it. On X11 these speak
// to the window manager directly, as the window-manager hints (EWMH) describe; elsewhere they do
// what the toolkit can.
namespace platform {

// Keeps a window off the taskbar (and the pager): an owned window is reached through its owner.
void KeepOffTaskbar(QWindow& window);

// Asks the window manager to draw the user's attention to the window until the user turns to it;
// the window keeps its place, size and state, minimised or not.
void DemandAttention(QWindow& window);

// Whether the desktop composites windows, so that a translucent window shows what lies below it.
bool DesktopCompositesTranslucentWindows();

// Lets the window take the mouse only within `area` (in the window's own coordinates): a press
// elsewhere on it goes to whatever lies below, as if the window were not there. On X11 this is the
// window's input shape; elsewhere nothing changes.
void TakeMouseOnlyWithin(QWindow& window, const QRect& area);

}  // namespace platform
