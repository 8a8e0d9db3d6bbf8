#include "engine/engine_module.h"

#include "engine/audio.h"
#include "engine/easing_fx.h"
#include "engine/global_timer.h"
#include "engine/graphics_mode.h"
#include "engine/layer.h"
#include "engine/orbit_fx.h"
#include "engine/vexel2d.h"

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
