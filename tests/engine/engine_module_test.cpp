// Engine start-up runs once: a second call leaves the scene and the chosen
// back end alone.
#include "engine/engine_module.h"

#include <gtest/gtest.h>

#include "engine/scene/entity.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/headless/headless_system.h"

namespace vexel::testing {
namespace {

TEST(InitEngineModule, PreparesTheEngineOnceOnly) {
  platform::headless::InstallHeadless();
  InitEngineModule();
  EXPECT_EQ(AudioDriverName, "DirectSound");
  for (int number = 1; number <= 10; ++number) EXPECT_NE(tLAYER::Get(number), nullptr);

  const EntityPtr entity = tENTITY::New();
  entity->AttachToLayer(1);
  SetDriver("OpenGL");
  InitEngineModule();
  EXPECT_EQ(GraphicsDriverName, "OPENGL");
  EXPECT_EQ(tLAYER::Get(1)->GetFirst(), entity);
  entity->Remove();
  SetDriver("DirectX");
}

}  // namespace
}  // namespace vexel::testing
