// Tasks posted to the UI thread, and the rhythm of repeated tasks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "kit/ThreadManager.h"
#include "kit/WeakCallback.h"
#include "platform/Quit.h"
#include "tests/support/DropWatch.h"
#include "tests/support/UiLoop.h"

namespace {

using Clock = std::chrono::steady_clock;
using nbase::ThreadManager;
using nbase::TimeDelta;

// An object whose life flag the test can end at will.
struct Owner : nbase::SupportWeakCallback {};

TEST(ThreadManager, TasksFromAnyThreadRunOnTheUiThreadLaterInOrder) {
  std::vector<int> order;
  std::thread::id uiThread;
  std::vector<std::thread::id> ranOn;
  testing_support::RunUiLoop([&] {
    uiThread = std::this_thread::get_id();
    ASSERT_TRUE(ThreadManager::PostTask(0, [&] { order.push_back(1); }));
    EXPECT_TRUE(order.empty());  // never inside the call
    std::thread other([&] {
      for (int i = 2; i <= 4; ++i) {
        ThreadManager::PostTask(0, [&, i] {
          order.push_back(i);
          ranOn.push_back(std::this_thread::get_id());
        });
      }
      ThreadManager::PostTask(0, [] { platform::PostQuitMessage(0); });
    });
    other.join();
  });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  for (std::thread::id id : ranOn) EXPECT_EQ(id, uiThread);
}

TEST(ThreadManager, NothingIsQueuedForAnUnregisteredThread) {
  EXPECT_FALSE(ThreadManager::PostTask(0, [] {}));
  testing_support::RunUiLoop([] {
    EXPECT_FALSE(ThreadManager::PostTask(7, [] {}));
    EXPECT_FALSE(ThreadManager::RegisterThread(0));  // taken by this loop
    platform::PostQuitMessage(0);
  });
  EXPECT_FALSE(ThreadManager::PostTask(0, [] {}));
}

TEST(ThreadManager, RepeatedTaskRunsTheGivenNumberOfTimes) {
  Owner owner;
  int runs = 0;
  testing_support::DropWatch watch;
  testing_support::RunUiLoop([&] {
    ThreadManager::PostRepeatedTask(0, owner.ToWeakCallback([&, token = watch.TakeToken()] { ++runs; }), TimeDelta(5),
                                    3);
    // Once the kit has let go of the task, no further run can come.
    EXPECT_TRUE(testing_support::RunEventsUntil([&] { return watch.Dropped(); }));
    platform::PostQuitMessage(0);
  });
  EXPECT_EQ(runs, 3);
}

TEST(ThreadManager, NextRunComesOneIntervalAfterThePreviousEnded) {
  const TimeDelta interval(20);
  const auto work = std::chrono::milliseconds(30);  // longer than the interval
  Owner owner;
  std::vector<Clock::time_point> starts;
  std::vector<Clock::time_point> ends;
  Clock::time_point posted;
  testing_support::RunUiLoop([&] {
    posted = Clock::now();
    ThreadManager::PostRepeatedTask(0, owner.ToWeakCallback([&] {
      starts.push_back(Clock::now());
      std::this_thread::sleep_for(work);
      ends.push_back(Clock::now());
      if (starts.size() == 4) platform::PostQuitMessage(0);
    }),
                                    interval, -1);
  });
  ASSERT_GE(starts.size(), 4u);
  EXPECT_GE(starts[0] - posted, interval);
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - ends[i - 1], interval) << "run " << i;
}

TEST(ThreadManager, ADeadFlagStopsARepeatedTaskForEver) {
  auto owner = std::make_unique<Owner>();
  int runs = 0;
  testing_support::DropWatch watch;
  testing_support::RunUiLoop([&] {
    ThreadManager::PostRepeatedTask(0, owner->ToWeakCallback([&, token = watch.TakeToken()] {
      if (++runs == 5) owner.reset();  // the object goes during its fifth run
    }),
                                    TimeDelta(2), -1);
    // An endless repetition would hold the task for ever, even one that does nothing.
    EXPECT_TRUE(testing_support::RunEventsUntil([&] { return watch.Dropped(); }));
    platform::PostQuitMessage(0);
  });
  EXPECT_EQ(runs, 5);
}

}  // namespace
