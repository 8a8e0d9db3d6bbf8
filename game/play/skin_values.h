// The sheets and sounds of the creature's skins, made once at start-up by
// DefineSkins and kept for the whole process: "WEAPONSHEET" (the weapons'
// and the berserk skin's frames) and the player sheet (the game font's
// picture, which also holds the creature's frames). Main thread only.
// Depends on engine/audio, engine/image_sheet.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/images/image_sheet.h"

namespace tavik {

inline vexel::ImageSheetPtr WeaponSheet;
inline vexel::ImageSheetPtr PlayerSheet;
inline std::shared_ptr<vexel::TAudio> TavikHitSound;
inline std::shared_ptr<vexel::TAudio> TavikDyingSound;
inline std::shared_ptr<vexel::TAudio> BerserkOnSound;
inline std::shared_ptr<vexel::TAudio> BerserkOffSound;

}  // namespace tavik
