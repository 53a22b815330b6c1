#pragma once

#include <string>
#include <vector>

// What another X client sees of the desktop, read and driven with the X tools (xprop, xwininfo,
// xdotool) on the display of the test's XServer.
namespace testing_support {

using XWindowId = unsigned long;

struct XGeometry {
  int x = 0;  // of the window's top left corner on the screen
  int y = 0;
  int width = 0;
  int height = 0;
};

// The shown windows whose WM_CLASS names `wmClass`, in no particular order.
std::vector<XWindowId> ShownWindowsOfClass(const std::string& wmClass);
// The window manager's stacking order of its clients, bottom first.
std::vector<XWindowId> StackingOrder();
XWindowId ActiveWindow();
// One property's value as xprop prints it after "=" or ":" (empty when the window has none).
std::string WindowProperty(XWindowId window, const std::string& name);
// The atoms of the window's _NET_WM_STATE.
std::vector<std::string> NetWmState(XWindowId window);
// The window that WM_TRANSIENT_FOR names; 0 for none.
XWindowId TransientFor(XWindowId window);
XGeometry Geometry(XWindowId window);

// The colour that the screen shows at x, y, as 0xRRGGBB (a screenshot of the root window).
unsigned ScreenPixel(int x, int y);
// Makes the desktop's background one colour, 0xRRGGBB.
void PaintDesktop(unsigned rgb);

// Real input: the pointer moves there and the left button is pressed and released.
void ClickAt(int x, int y);

}  // namespace testing_support
