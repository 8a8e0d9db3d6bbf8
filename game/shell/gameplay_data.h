// The gameplay data the start-up defines once: the world machine, the
// enemy kinds, the pick-up sound, the skins, the weapons and items, the
// end-of-game displays and the six worlds. Depends on game/play and the
// engine's loader and audio. Main thread only.
#pragma once

namespace tavik {

// Defines it all, in that order; the loader's decoded copy of each sound
// or sheet is dropped once it is made. Raises the loader's and the audio
// manager's errors for a missing resource. Called once.
void DefineGameplayData();

}  // namespace tavik
