// The weapon kinds' sounds: shots, impacts and the pick-up sounds of the
// shields and the egg. Every attract cycle makes them again and its idle
// release lets them go, so a gun or an item plays whatever object its slot
// holds at that moment (nothing while the slot is empty).
// Depends on engine/audio, game/shell/program_values (the resource
// prefix). Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio.h"

namespace tavik {

using SoundSlot = std::shared_ptr<vexel::TAudio>;

// 2WAY's and 4WAY's shot: one object in two slots (they never sound
// together).
inline SoundSlot TwoWayShotSound;
inline SoundSlot FourWayShotSound;
inline SoundSlot DarkShieldEatSound;
inline SoundSlot BlueShotSound;
inline SoundSlot BlueBounceSound;
inline SoundSlot EggEatSound;
inline SoundSlot EggReleaseSound;
inline SoundSlot EggExplodeSound;
inline SoundSlot GhostAppearSound;
inline SoundSlot GhostDestroyedSound;
inline SoundSlot TavikShotSound;
inline SoundSlot RapidShotSound;
inline SoundSlot YellowShieldEatSound;
inline SoundSlot ShieldRepulsionSound;
inline SoundSlot ShockwaveSound;
inline SoundSlot SimpleShotSound;
inline SoundSlot SparkShotSound;
inline SoundSlot SparkExplodeSound;

// Makes the seventeen sounds in their fixed order, each behind the
// resource prefix and followed by dropping the loader's decoded copies.
// Raises the audio manager's and the loader's errors for a missing sound.
void LoadWeaponSounds();
// Removes them in the same order and empties every slot.
void ReleaseWeaponSounds();

// Plays the slot's object, if there is one.
void PlaySlot(const SoundSlot& slot);

}  // namespace tavik
