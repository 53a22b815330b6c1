// Handlers and tasks bound to a window's life flag do nothing once the kit has deleted the window.
#include <gtest/gtest.h>

#include <memory>

#include "kit/ThreadManager.h"
#include "kit/WeakCallback.h"
#include "platform/Quit.h"
#include "tests/support/DropWatch.h"
#include "tests/support/SkinWindow.h"
#include "tests/support/UiLoop.h"

namespace {

TEST(WeakCallback, CallsOnlyWhileTheFlagLives) {
  auto owner = std::make_unique<nbase::SupportWeakCallback>();
  int calls = 0;
  auto handler = owner->ToWeakCallback([&](int add) {
    calls += add;
    return true;
  });
  auto copy = handler;
  EXPECT_TRUE(handler(2));
  owner.reset();
  EXPECT_FALSE(handler(3));  // a dead flag answers false for a truth-valued function
  EXPECT_FALSE(copy(3));
  EXPECT_TRUE(copy.Expired());
  EXPECT_EQ(calls, 2);
}

TEST(WeakCallback, WindowClosedByTheKitStopsItsCallbacks) {
  int calls = 0;
  testing_support::DropWatch watch;
  testing_support::RunUiLoop([&] {
    auto* window = new testing_support::SkinWindow(u"setting", u"setting.xml");
    ASSERT_NE(window->Create(nullptr, u""), nullptr);
    window->ShowWindow(true, true);
    auto handler = window->ToWeakCallback([&] {
      ++calls;
      return true;
    });
    nbase::ThreadManager::PostRepeatedTask(0, window->ToWeakCallback([&, token = watch.TakeToken()] { ++calls; }),
                                           nbase::TimeDelta(1), -1);
    EXPECT_TRUE(handler());
    // The layout's close button: the kit closes the window and deletes the object.
    ui::Control* close = window->FindControl(u"closebtn");
    ASSERT_NE(close, nullptr);
    testing_support::Click(*window, *close);
    ASSERT_TRUE(testing_support::RunEventsUntil([&] { return handler.Expired(); }));
    const int callsAfterClose = calls;
    EXPECT_FALSE(handler());
    // The repeated task stopped with the window: the kit let go of it without another call.
    EXPECT_TRUE(testing_support::RunEventsUntil([&] { return watch.Dropped(); }));
    EXPECT_EQ(calls, callsAfterClose);
    platform::PostQuitMessage(0);
  });
}

}  // namespace
