/*
 * Tests hook chains. Higher priority runs first, and equal priorities run in the order they were
 * added. Each hook's returned Event becomes the next hook's data, and removal matches both
 * function and context. Named and SeesData record each call in the shared calls vector. SetUp
 * clears that vector after installing a new headless system, so no hooks carry over from other
 * tests.
 */
#include "engine/platform/hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/event.h"
#include "engine/platform/headless/headless_system.h"

namespace vexel::platform {
namespace {

std::vector<std::string> calls;

Event* Named(int, Event* data, void* context) {
  calls.push_back(static_cast<const char*>(context));
  return data;
}

Event* AddTen(int, Event* data, void*) {
  if (data) data->data += 10;
  return data;
}

Event* Consume(int, Event*, void*) { return nullptr; }

Event* SeesData(int, Event* data, void* context) {
  calls.push_back(std::string(static_cast<const char*>(context)) + (data ? ":data" : ":null"));
  return data;
}

class HooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::InstallHeadless();
    calls.clear();
  }
};

TEST_F(HooksTest, RunsByPriorityThenInOrderOfAdding) {
  // Static arrays, because the context pointers must outlive the hooks registered with them.
  static char low[] = "low", high[] = "high", mid1[] = "mid1", mid2[] = "mid2";
  AddHook(kFlipHook, Named, low, -5);
  AddHook(kFlipHook, Named, mid1, 0);
  AddHook(kFlipHook, Named, high, 10);
  AddHook(kFlipHook, Named, mid2, 0);
  RunHooks(kFlipHook, nullptr);
  // Priority 10 runs first, then the two at 0 in the order they were added, then -5.
  EXPECT_EQ(calls, (std::vector<std::string>{"high", "mid1", "mid2", "low"}));
}

TEST_F(HooksTest, EachResultIsTheNextHooksData) {
  static char after[] = "after";
  Event event;
  event.data = 1;
  AddHook(kEmitEventHook, AddTen, nullptr, 5);
  AddHook(kEmitEventHook, AddTen, nullptr, 4);
  // The hooks at 5 and then 4 each add ten, so 1 becomes 21 and the same pointer comes back.
  EXPECT_EQ(RunHooks(kEmitEventHook, &event)->data, 21);

  AddHook(kEmitEventHook, Consume, nullptr, 3);
  AddHook(kEmitEventHook, SeesData, after, 2);
  // Consume at priority 3 returns null. The hook at 2 still runs but receives null, and the run's
  // result is null.
  EXPECT_EQ(RunHooks(kEmitEventHook, &event), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"after:null"}));
}

TEST_F(HooksTest, RemoveMatchesFunctionAndContext) {
  static char a[] = "a", b[] = "b";
  AddHook(kFlipHook, Named, a, 0);
  AddHook(kFlipHook, Named, b, 0);
  RemoveHook(kFlipHook, Named, b);
  RemoveHook(kFlipHook, Named, b);  // a second removal is harmless
  // A hook is removed only when both its function and its context match.
  RemoveHook(kFlipHook, AddTen, a);  // other function: not removed
  RunHooks(kFlipHook, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_EQ(HookCount(kFlipHook), 1);
}

Event* RemovesTheNext(int id, Event* data, void* context) {
  RemoveHook(id, Named, context);
  return data;
}

TEST_F(HooksTest, AHookRemovedDuringTheRunIsSkipped) {
  static char victim[] = "victim";
  AddHook(kFlipHook, RemovesTheNext, victim, 1);
  AddHook(kFlipHook, Named, victim, 0);
  RunHooks(kFlipHook, nullptr);
  // The first hook removes the second during the run, and the second is never called.
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace vexel::platform
