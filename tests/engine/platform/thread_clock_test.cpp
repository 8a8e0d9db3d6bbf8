/*
 * Checks the headless clock, which starts at one million milliseconds and moves only when Delay or
 * Advance pushes it. Also checks StartThread, which runs an entry function with a void* argument
 * on another thread and drops whatever the entry throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/platform/clock.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/thread.h"

namespace vexel::platform {
namespace {

TEST(ClockTest, CountsFromOneMillionAndSleepsForward) {
  auto system = headless::InstallHeadless();
  EXPECT_EQ(Millisecs(), 1000000);
  Delay(250);
  EXPECT_EQ(Millisecs(), 1000250);
  // A negative delay leaves the clock where it is.
  Delay(-40);
  EXPECT_EQ(Millisecs(), 1000250);
  system->Advance(5);
  EXPECT_EQ(Millisecs(), 1000255);
}

bool WaitFor(const std::atomic<int>& value, int wanted) {
  // Polls every 10 ms for up to 500 rounds, so a worker has about five seconds before the check
  // fails.
  for (int i = 0; i < 500 && value.load() != wanted; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return value.load() == wanted;
}

TEST(ThreadTest, RunsTheEntryWithItsArgument) {
  std::atomic<int> seen{0};
  StartThread([](void* arg) { static_cast<std::atomic<int>*>(arg)->store(42); }, &seen);
  EXPECT_TRUE(WaitFor(seen, 42));
}

TEST(ThreadTest, WhatTheEntryThrowsIsDropped) {
  // The lambda captures nothing, so the flag must be static to be reached. It is reset to 0
  // because a static keeps its value if the test runs again.
  static std::atomic<int> reached{0};
  reached = 0;
  StartThread([](void*) {
    reached = 1;
    throw std::runtime_error("worker failure");
  }, nullptr);
  EXPECT_TRUE(WaitFor(reached, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the process is still here
}

}  // namespace
}  // namespace vexel::platform
