// The effect kinds: one step per kind, found by the kind's name. Internal
// to the scene objects' frame walk (tTHING::Fx_UpdateAll). Main thread only.
#pragma once

#include <string_view>

namespace vexel {

class tTHING;
class tTHING_FX;

// One step of a kind: changes the object and, where the kind keeps a
// parameter, the record. Returns false when the object was removed and the
// walk of its effects must end at once.
using FxStep = bool (*)(tTHING& thing, tTHING_FX& record);

// The step of the kind named, null when no kind has that name.
FxStep FindFxStep(std::string_view mode);

// Steps by family, one file each.
// Motion: fx_kinds_motion.cpp.
bool StepMove(tTHING& thing, tTHING_FX& record);
bool StepSnapMouse(tTHING& thing, tTHING_FX& record);
bool StepSnapObject(tTHING& thing, tTHING_FX& record);
bool StepFaceObject(tTHING& thing, tTHING_FX& record);
bool StepFollowObject(tTHING& thing, tTHING_FX& record);
bool StepRotate(tTHING& thing, tTHING_FX& record);
bool StepWrapZone(tTHING& thing, tTHING_FX& record);
// Offsets: fx_kinds_offset.cpp.
bool StepShake(tTHING& thing, tTHING_FX& record);
bool StepRumble(tTHING& thing, tTHING_FX& record);
bool StepWave(tTHING& thing, tTHING_FX& record);
bool StepOrbit(tTHING& thing, tTHING_FX& record);
// Scale and alpha: fx_kinds_fade.cpp.
bool StepScale(tTHING& thing, tTHING_FX& record);
bool StepSmoothBlink(tTHING& thing, tTHING_FX& record);
bool StepAlphaFade(tTHING& thing, tTHING_FX& record);
// Visibility, blend and removal: fx_kinds_visibility.cpp.
bool StepBlink(tTHING& thing, tTHING_FX& record);
bool StepChangeBlend(tTHING& thing, tTHING_FX& record);
bool StepAutoAction(tTHING& thing, tTHING_FX& record);
// Animation frames: fx_kinds_frame.cpp.
bool StepAnimation(tTHING& thing, tTHING_FX& record);
// Colours (COLORFADE, COLORFADE2, RAINBOWFADE): fx_kinds_color.cpp.
bool StepColorFade(tTHING& thing, tTHING_FX& record);
// Eased changes: fx_kinds_eased.cpp.
bool StepMoveTo(tTHING& thing, tTHING_FX& record);
bool StepScaleTo(tTHING& thing, tTHING_FX& record);
bool StepOffsetTo(tTHING& thing, tTHING_FX& record);
bool StepRotateTo(tTHING& thing, tTHING_FX& record);
bool StepTurnTo(tTHING& thing, tTHING_FX& record);

}  // namespace vexel
