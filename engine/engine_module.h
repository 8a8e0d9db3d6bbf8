// Engine start-up: everything the engine needs before its first use, in
// one call. Depends on the whole engine. Main thread only.
#pragma once

namespace vexel {

// On its first call: the audio manager with its free channel at 0.6 on the
// installed audio device, the engine clock (with its once-a-second mark on
// the flip hooks), the stall guard's tick, the ten layers, the orbit and
// easing tables, the audio driver name "DirectSound" and the graphics
// driver "DIRECTX". Later calls do nothing. The platform system and audio
// device must be installed first.
void InitEngineModule();

}  // namespace vexel
