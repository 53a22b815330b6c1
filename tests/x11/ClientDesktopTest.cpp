// The real client under a real window manager (openbox on an X server of the test's own), driven
// with real X input and read as another X client sees it: owned windows stay above the main
// window, the main window takes no close while the settings window is open, the windows show their
// edge with and without a compositing manager, and a second start draws the user's attention to
// the running client.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDesktop.h"
#include "tests/support/XServer.h"

namespace {

using namespace testing_support;

const char kWmClass[] = "ZelvaneShareDLClient";
// The middle of the settings button in the main window's layout.
const int kSettingsButtonX = 702;
const int kSettingsButtonY = 18;

bool Contains(const std::vector<std::string>& atoms, const std::string& atom) {
  return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

// Where `window` stands in the stacking order from the bottom; -1 when it is not managed.
long StackingIndex(XWindowId window) {
  const std::vector<XWindowId> order = StackingOrder();
  const auto at = std::find(order.begin(), order.end(), window);
  return at == order.end() ? -1 : at - order.begin();
}

class ClientOnDesktop : public testing::Test {
 protected:
  explicit ClientOnDesktop(bool composited = false) : x_(true, composited) {}

  // The client goes before its folders.
  void TearDown() override { client_.reset(); }

  // Starts the client and gives its main window once it is shown.
  XWindowId StartClient() {
    client_ = std::make_unique<ChildProcess>(std::vector<std::string>{ZELVANE_CLIENT});
    XWindowId main = 0;
    EXPECT_TRUE(WaitUntil([&] {
      const std::vector<XWindowId> shown = ShownWindowsOfClass(kWmClass);
      main = shown.size() == 1 ? shown.front() : 0;
      return main != 0 && StackingIndex(main) >= 0;
    }));
    return main;
  }

  // Clicks the main window's button at `x`, `y` of its layout and gives the window of the client
  // that this opens once it is shown.
  XWindowId OpenOwnedWindow(XWindowId main, int x, int y) {
    const XGeometry at = Geometry(main);
    ClickAt(at.x + x, at.y + y);
    XWindowId owned = 0;
    EXPECT_TRUE(WaitUntil([&] {
      for (XWindowId window : ShownWindowsOfClass(kWmClass))
        if (window != main && StackingIndex(window) >= 0) owned = window;
      return owned != 0;
    }));
    return owned;
  }

  // Another program's window, active and in front; `geometry` as X programs take it.
  XWindowId StartOtherProgram(const std::string& geometry = "+0+0") {
    other_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"xmessage", "-geometry", geometry, "another program"});
    XWindowId window = 0;
    EXPECT_TRUE(WaitUntil([&] {
      const std::vector<XWindowId> shown = ShownWindowsOfClass("Xmessage");
      window = shown.empty() ? 0 : shown.front();
      return window != 0 && StackingIndex(window) >= 0;
    }));
    RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(window)});
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == window; }));
    return window;
  }

  XServer x_;
  // A runtime and a config folder of the test's own: no earlier instance's lock counts, and the
  // settings window's autostart entry stays here.
  const TempDir runtime_{"zelvane-desktop"};
  const TempDir config_{"zelvane-desktop"};
  const ScopedEnvironment runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.string()};
  const ScopedEnvironment configVariable_{"XDG_CONFIG_HOME", config_.string()};
  std::unique_ptr<ChildProcess> client_;
  std::unique_ptr<ChildProcess> other_;
};

// An owned window and the button of the main window that opens it.
struct OwnedWindowCase {
  const char* name;
  int buttonX;  // the button's middle in the main window's layout
  int buttonY;
};

void PrintTo(const OwnedWindowCase& c, std::ostream* os) { *os << c.name; }

class OwnedWindow : public ClientOnDesktop, public testing::WithParamInterface<OwnedWindowCase> {};

TEST_P(OwnedWindow, StaysAboveTheMainWindowAndOffTheTaskbar) {
  const XWindowId main = StartClient();
  ASSERT_NE(main, 0u);
  const XWindowId owned = OpenOwnedWindow(main, GetParam().buttonX, GetParam().buttonY);
  ASSERT_NE(owned, 0u);
  EXPECT_EQ(TransientFor(owned), main);
  EXPECT_EQ(TransientFor(main), 0u);
  EXPECT_TRUE(Contains(NetWmState(owned), "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_FALSE(Contains(NetWmState(main), "_NET_WM_STATE_SKIP_TASKBAR"));

  // The user works in another program, then clicks the main window where the owned window does
  // not cover it: the main window comes to the front with the owned window above it, and the
  // owned window takes the input.
  const XWindowId other = StartOtherProgram();
  const XGeometry at = Geometry(main);
  ClickAt(at.x + 100, at.y + at.height - 20);
  ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() != other; }));
  EXPECT_GT(StackingIndex(main), StackingIndex(other));
  EXPECT_GT(StackingIndex(owned), StackingIndex(main));
  EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == owned; }));
}

// The settings button opens the settings window; Start with the agreement box clear opens the
// error box that asks for the agreement.
INSTANTIATE_TEST_SUITE_P(MainWindow, OwnedWindow,
                         testing::Values(OwnedWindowCase{"SettingsWindow", kSettingsButtonX, kSettingsButtonY},
                                         OwnedWindowCase{"ErrorBox", 724, 296}),
                         [](const testing::TestParamInfo<OwnedWindowCase>& tested) {
                           return std::string(tested.param.name);
                         });

TEST_F(ClientOnDesktop, TheMainWindowRefusesTheDesktopsCloseWhileTheSettingsWindowIsOpen) {
  const XWindowId main = StartClient();
  ASSERT_NE(main, 0u);
  const XWindowId setting = OpenOwnedWindow(main, kSettingsButtonX, kSettingsButtonY);
  ASSERT_NE(setting, 0u);

  RunProgram({"wmctrl", "-i", "-c", std::to_string(main)});
  // The client handles the requests in order: once the settings window has gone, the main
  // window's request has been answered.
  RunProgram({"wmctrl", "-i", "-c", std::to_string(setting)});
  ASSERT_TRUE(WaitUntil([&] { return StackingIndex(setting) < 0; }));
  EXPECT_GE(StackingIndex(main), 0);

  // With the settings window closed, the main window closes as usual and the client ends.
  RunProgram({"wmctrl", "-i", "-c", std::to_string(main)});
  EXPECT_EQ(client_->WaitForExit(std::chrono::seconds(30)), 0);
}

// The windows' own background (the theme's "bk_wnd_darkcolor").
constexpr unsigned kWindowColour = 0x2E3946;

// Points on the outermost pixels of a window's left, right and bottom sides where, in both windows,
// the window's own background lies just inside.
std::vector<std::pair<int, int>> EdgePoints(const XGeometry& at) {
  return {{at.x, at.y + at.height * 3 / 4},
          {at.x + at.width - 1, at.y + at.height * 3 / 4},
          {at.x + at.width / 2, at.y + at.height - 1}};
}

bool EdgeStandsOut(const XGeometry& at) {
  for (const auto& [x, y] : EdgePoints(at))
    if (ScreenPixel(x, y) == kWindowColour) return false;
  return true;
}

TEST_F(ClientOnDesktop, EachWindowShowsItsEdgeAgainstItsOwnColourAndKeepsItsSize) {
  PaintDesktop(kWindowColour);
  ASSERT_EQ(ScreenPixel(5, 5), kWindowColour);
  const XWindowId main = StartClient();
  ASSERT_NE(main, 0u);
  const XGeometry mainAt = Geometry(main);
  EXPECT_EQ(mainAt.width, 800);
  EXPECT_EQ(mainAt.height, 400);
  // Just inside the edge the window is of the desktop's colour; the edge itself is not.
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(mainAt.x + 2, mainAt.y + mainAt.height * 3 / 4) == kWindowColour; }));
  EXPECT_TRUE(WaitUntil([&] { return EdgeStandsOut(mainAt); }));
  EXPECT_EQ(ScreenPixel(mainAt.x - 1, mainAt.y + mainAt.height * 3 / 4), kWindowColour);

  // The settings window over the main window, both of the same colour.
  const XWindowId setting = OpenOwnedWindow(main, kSettingsButtonX, kSettingsButtonY);
  ASSERT_NE(setting, 0u);
  const XGeometry settingAt = Geometry(setting);
  EXPECT_EQ(settingAt.width, 400);
  EXPECT_EQ(settingAt.height, 300);
  EXPECT_TRUE(WaitUntil([&] { return EdgeStandsOut(settingAt); }));
}

// The same desktop with a compositing manager, which shows what translucent windows let through.
// There each window's shadow takes 14 pixels on every side of its client area.
constexpr int kShadowInset = 14;

class ClientOnCompositingDesktop : public ClientOnDesktop {
 protected:
  ClientOnCompositingDesktop() : ClientOnDesktop(true) {}
};

// Every channel of `shade` is darker than that of `colour`.
bool Darker(unsigned shade, unsigned colour) {
  for (int shift : {0, 8, 16})
    if (((shade >> shift) & 0xFF) >= ((colour >> shift) & 0xFF)) return false;
  return true;
}

TEST_F(ClientOnCompositingDesktop, WindowsCastTheThemesShadowRoundTheirClientArea) {
  const unsigned desktop = ScreenPixel(5, 5);
  const XWindowId main = StartClient();
  ASSERT_NE(main, 0u);
  // The client area inside the shadow keeps its size.
  const int inset = kShadowInset;
  const XGeometry at = Geometry(main);
  EXPECT_EQ(at.width, 800 + 2 * inset);
  EXPECT_EQ(at.height, 400 + 2 * inset);
  const int row = at.y + inset + 300;  // beside the content, of the window's own colour
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(at.x + inset, row) == kWindowColour; }));
  const unsigned nearEdge = ScreenPixel(at.x + inset - 2, row);
  EXPECT_TRUE(Darker(nearEdge, desktop)) << std::hex << nearEdge << " on " << desktop;
  EXPECT_NE(nearEdge, 0u);
  EXPECT_TRUE(Darker(ScreenPixel(at.x + at.width / 2, at.y + at.height - inset + 1), desktop));

  // The controls are where the client area puts them: the settings button opens the settings window.
  const XWindowId setting = OpenOwnedWindow(main, inset + kSettingsButtonX, inset + kSettingsButtonY);
  ASSERT_NE(setting, 0u);
  EXPECT_EQ(Geometry(setting).width, 400 + 2 * inset);
  EXPECT_EQ(Geometry(setting).height, 300 + 2 * inset);
}

bool Covers(const XGeometry& at, int x, int y) {
  return x >= at.x && x < at.x + at.width && y >= at.y && y < at.y + at.height;
}

TEST_F(ClientOnCompositingDesktop, TheShadowLetsClicksThroughToTheWindowBelow) {
  const XWindowId main = StartClient();
  ASSERT_NE(main, 0u);
  const int inset = kShadowInset;
  const XGeometry at = Geometry(main);
  // Halfway across the left shadow, and in the client area clear of the controls.
  const int shadowX = at.x + inset / 2;
  const int shadowY = at.y + at.height / 2;
  const int clientX = at.x + inset + 100;
  const int clientY = at.y + at.height - inset - 20;

  // Another program under the shadow, its message's right end there, its button far off; then the
  // user turns back to the client with a click in its client area, which brings it in front.
  const XWindowId other =
      StartOtherProgram("300x200+" + std::to_string(shadowX - 250) + "+" + std::to_string(shadowY - 100));
  ASSERT_NE(other, 0u);
  ASSERT_TRUE(Covers(Geometry(other), shadowX, shadowY));
  ASSERT_FALSE(Covers(Geometry(other), clientX, clientY));
  ClickAt(clientX, clientY);
  ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == main; }));
  ASSERT_GT(StackingIndex(main), StackingIndex(other));

  // A click on the shadow reaches the program below, which takes the focus as a click on it does.
  ClickAt(shadowX, shadowY);
  EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == other; }));
  EXPECT_GT(StackingIndex(other), StackingIndex(main));

  // The client area still takes the mouse.
  ClickAt(clientX, clientY);
  EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == main; }));
}

struct AttentionCase {
  const char* name;
  bool minimised;
};

void PrintTo(const AttentionCase& c, std::ostream* os) { *os << c.name; }

class SecondStart : public ClientOnDesktop, public testing::WithParamInterface<AttentionCase> {};

TEST_P(SecondStart, DrawsAttentionToTheRunningClientWhichKeepsItsPlaceAndState) {
  const XWindowId main = StartClient();
  ASSERT_NE(main, 0u);
  const XWindowId other = StartOtherProgram();
  if (GetParam().minimised) {
    RunProgram({"xdotool", "windowminimize", "--sync", std::to_string(main)});
    ASSERT_TRUE(WaitUntil([&] { return Contains(NetWmState(main), "_NET_WM_STATE_HIDDEN"); }));
  }
  const XGeometry before = Geometry(main);
  ASSERT_FALSE(Contains(NetWmState(main), "_NET_WM_STATE_DEMANDS_ATTENTION"));

  int exitCode = -1;
  RunProgram({ZELVANE_CLIENT}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(WaitUntil([&] { return Contains(NetWmState(main), "_NET_WM_STATE_DEMANDS_ATTENTION"); }));

  EXPECT_EQ(Contains(NetWmState(main), "_NET_WM_STATE_HIDDEN"), GetParam().minimised);
  const XGeometry after = Geometry(main);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_EQ(ActiveWindow(), other);
}

INSTANTIATE_TEST_SUITE_P(RunningClient, SecondStart,
                         testing::Values(AttentionCase{"BehindAnotherProgram", false},
                                         AttentionCase{"Minimised", true}),
                         [](const testing::TestParamInfo<AttentionCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
