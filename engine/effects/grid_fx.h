// Grid effects: the ripple and the disturbance that move the deformation
// grid (DEFORM_FX) of the deformable drawables, VexelSprite, VexelTile and
// TText. Each is a CUSTOM effect record that the drawable starts through
// its Begin and steps in its Fx_UpdateCustom; the grid keeps its last shape
// when the effect ends.
// Depends on engine/thing_fx, engine/deform_fx and engine/global_timer.
// Main thread only.
#pragma once

#include "engine/effects/deform_fx.h"
#include "engine/scene/thing_fx.h"

namespace vexel {

// The CUSTOM effect kinds (record field a) of the grid effects.
inline constexpr float kGridFxRipple = 3;
inline constexpr float kGridFxDisturb = 4;

// A record of that kind, not yet started (the drawable passes it to Begin
// as "CUSTOM"). A ripple moves the column boundaries up and down along a
// sine of waves whole waves across the grid; a disturbance makes every grid
// point circle with radius amplitude, neighbours waves turns apart. The
// phase advances speed turns a second.
FxPtr NewGridFx(float kind, float amplitude, float waves, float speed);

// Advances a ripple or disturbance by the frame's time and moves the grid
// to match; the phase is kept in the record's f. Returns false, leaving
// record and grid alone, for a record of any other kind.
bool StepGridFx(tTHING_FX& record, DEFORM_FX& grid);

}  // namespace vexel
