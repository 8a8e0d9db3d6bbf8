#include "engine/platform/frame_shown.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_system.h"
#include "engine/platform/system.h"

namespace vexel::platform {
namespace {

// A frame shown in one test must not shorten the still-screen budget of the
// next: starting afresh forgets it.
TEST(FrameShownTest, AFreshStartForgetsTheLastFrameShown) {
  MarkFrameShown();
  ASSERT_TRUE(LastFrameShown());
  ResetServices();
  EXPECT_FALSE(LastFrameShown());

  MarkFrameShown();
  headless::InstallHeadless();
  EXPECT_FALSE(LastFrameShown());
}

}  // namespace
}  // namespace vexel::platform
