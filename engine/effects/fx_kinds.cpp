/*
 * Maps effect kind names to their steps. Kinds is a static array of 30 name and step pairs, and
 * FindFxStep compares the mode against each name in order, returning the first exact match or
 * null. The three colour names share StepColorFade, which tells them apart by record.mode. The
 * four AUTO names share StepAutoAction.
 */
#include "engine/effects/fx_kinds.h"

#include <array>
#include <utility>

#include "engine/scene/thing.h"

namespace vexel {

namespace {

// Returns true whatever Fx_UpdateCustom did, so the walk always goes on after a CUSTOM effect.
bool StepCustom(tTHING& thing, tTHING_FX& record) {
  thing.Fx_UpdateCustom(record);
  return true;
}

// Kinds in the order the walk compares them.
const std::array<std::pair<std::string_view, FxStep>, 30>& Kinds() {
  static const std::array<std::pair<std::string_view, FxStep>, 30> kinds = {{
      {"ANIMATION", StepAnimation},
      {"MOVE", StepMove},
      {"SNAPMOUSE", StepSnapMouse},
      {"SNAPOBJECT", StepSnapObject},
      {"FACEOBJECT", StepFaceObject},
      {"FOLLOWOBJECT", StepFollowObject},
      {"SHAKE", StepShake},
      {"RUMBLE", StepRumble},
      {"WAVE", StepWave},
      {"ORBIT", StepOrbit},
      {"ROTATE", StepRotate},
      {"SCALE", StepScale},
      {"SMOOTHBLINK", StepSmoothBlink},
      {"BLINK", StepBlink},
      {"ALPHAFADE", StepAlphaFade},
      {"COLORFADE", StepColorFade},
      {"RAINBOWFADE", StepColorFade},
      {"COLORFADE2", StepColorFade},
      {"CHANGEBLEND", StepChangeBlend},
      {"WRAPZONE", StepWrapZone},
      {"AUTOREMOVE", StepAutoAction},
      {"AUTOSHOW", StepAutoAction},
      {"AUTOHIDE", StepAutoAction},
      {"AUTORESUME", StepAutoAction},
      {"MOVETO", StepMoveTo},
      {"SCALETO", StepScaleTo},
      {"OFFSETTO", StepOffsetTo},
      {"ROTATETO", StepRotateTo},
      {"TURNTO", StepTurnTo},
      {"CUSTOM", StepCustom},
  }};
  return kinds;
}

}  // namespace

FxStep FindFxStep(std::string_view mode) {
  // A linear, case-sensitive whole-string comparison, so "moveto" or "MOVE " finds nothing.
  for (const auto& [name, step] : Kinds()) {
    if (name == mode) return step;
  }
  return nullptr;
}

}  // namespace vexel
