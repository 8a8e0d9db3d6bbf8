// The thread count the software device picks for itself: a flush one
// thread draws within the limit is drawn alone, and a stretch of slow
// flushes that made it share is unlearnt once flushes are quick again.
#include "engine/platform/software/thread_choice.h"

#include <gtest/gtest.h>

namespace vexel::platform {
namespace {

// A level's flush: about 8 million pixels of bounding boxes.
constexpr double kPixels = 8e6;
constexpr int kMost = 8;

// busy_ns for a flush of kPixels that one thread draws in ms.
double Ms(double ms) { return ms * 1e6; }

TEST(ThreadChoiceTest, DrawsAloneUntilAFlushIsLearnt) {
  ThreadChoice choice;
  EXPECT_EQ(choice.Threads(kPixels, kMost), 1);
  // The first flush pays for the device's lists and is not learnt.
  choice.Learn(kPixels, Ms(100));
  EXPECT_EQ(choice.Threads(kPixels, kMost), 1);
  // Nor are flushes too small to time.
  choice.Learn(ThreadChoice::kLearnPixels / 2, Ms(100));
  EXPECT_EQ(choice.Threads(kPixels, kMost), 1);
}

TEST(ThreadChoiceTest, SharesASlowSceneAboutOneLimitAShareAndNoMoreThanAllowed) {
  ThreadChoice choice;
  choice.Learn(kPixels, Ms(4));
  choice.Learn(kPixels, Ms(15));
  choice.Learn(kPixels, Ms(4));
  EXPECT_EQ(choice.Threads(kPixels, kMost), 1);
  choice.Learn(kPixels, Ms(4));
  choice.Learn(kPixels, Ms(3 * ThreadChoice::kAloneNs / 1e6 + 0.5));
  // One slow flush moves the cost an eighth of the way only.
  EXPECT_EQ(choice.Threads(kPixels, kMost), 1);
  ThreadChoice slow;
  slow.Learn(kPixels, Ms(1));
  slow.Learn(kPixels, Ms(15));
  EXPECT_EQ(slow.Threads(kPixels, kMost), 3);
  EXPECT_EQ(slow.Threads(kPixels, 2), 2);
  EXPECT_EQ(slow.Threads(kPixels * 1000, kMost), kMost);
  EXPECT_EQ(slow.Threads(kPixels / 4, kMost), 1);
}

TEST(ThreadChoiceTest, GoesBackToOneThreadOnceSharedFlushesAreQuickAgain) {
  ThreadChoice choice;
  choice.Learn(kPixels, Ms(4));
  choice.Learn(kPixels, Ms(4));
  ASSERT_EQ(choice.Threads(kPixels, kMost), 1);
  // A loaded machine: every flush takes 20 ms of one thread's time.
  for (int flush = 0; flush < 60; ++flush) choice.Learn(kPixels, Ms(20));
  ASSERT_GT(choice.Threads(kPixels, kMost), 1);
  // Quiet again: the shared flushes' busy time, added up over their
  // threads, comes to a little more than one thread alone would take.
  choice.Learn(kPixels, Ms(4.6));
  EXPECT_EQ(choice.Threads(kPixels, kMost), 1);
  // A thread alone, one flush slower than the rest moves it little.
  choice.Learn(kPixels, Ms(9));
  EXPECT_EQ(choice.Threads(kPixels, kMost), 1);
}

}  // namespace
}  // namespace vexel::platform
