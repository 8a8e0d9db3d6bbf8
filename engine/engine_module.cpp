/*
 * Starts the engine once per run: a function-local flag, set before any step runs, makes every
 * later call, even one made during start-up, return at once.
 */
#include "engine/engine_module.h"

#include "engine/audio/audio.h"
#include "engine/effects/easing_fx.h"
#include "engine/scene/global_timer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/effects/orbit_fx.h"
#include "engine/drawing/vexel2d.h"

namespace vexel {

namespace {

bool& Started() {
  static bool started = false;
  return started;
}

}  // namespace

void InitEngineModule() {
  if (Started()) return;
  Started() = true;
  TAudio::Start();
  TGlobalTimer::Start();
  Vexel2D::FreezeTick();
  tLAYER::New();
  ORBIT_FX();
  EASING_FX();
  AudioDriverName = "DirectSound";
  GraphicsDriverName = "DIRECTX";
}

}  // namespace vexel
