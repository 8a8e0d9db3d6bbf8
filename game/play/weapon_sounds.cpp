/*
 * Loads and releases the weapon sounds from one fixed table of slot, file and volume rows, so both
 * passes walk the same seventeen slots in the same order. FourWayShotSound is not in the table.
 * After a load it shares TwoWayShotSound's object, and a release empties it.
 */
#include "game/play/weapon_sounds.h"

#include <array>

#include "engine/resources/loader.h"
#include "game/shell/program_values.h"

namespace tavik {
namespace {

// slot points at one of the header's globals; file is a name under the game's audio folder.
struct SoundRow {
  SoundSlot* slot;
  const char* file;
  float volume;
};

// The order the sounds are made and released in.
const std::array<SoundRow, 17>& SoundRows() {
  // Built on the first call. Some rows name the same file, such as the two shield eat sounds and
  // the blue and simple shots, and each of those rows still makes its own CreateSound call.
  static const std::array<SoundRow, 17> rows = {{
      {&TwoWayShotSound, "xtraweapon01.ogg", 0.4f},
      {&DarkShieldEatSound, "special_shield.ogg", 0.7f},
      {&BlueShotSound, "tavik_shoot.ogg", 1.0f},
      {&BlueBounceSound, "projectile_bounce.ogg", 0.4f},
      {&EggEatSound, "eggbonus.ogg", 0.7f},
      {&EggReleaseSound, "eggrelease.ogg", 0.3f},
      {&EggExplodeSound, "eggplosion.ogg", 0.4f},
      {&GhostAppearSound, "ghost_appears.ogg", 0.4f},
      {&GhostDestroyedSound, "ghost_destroyed.ogg", 0.4f},
      {&TavikShotSound, "xtraweapon03.ogg", 0.4f},
      {&RapidShotSound, "xtraweapon04.ogg", 0.6f},
      {&YellowShieldEatSound, "special_shield.ogg", 0.7f},
      {&ShieldRepulsionSound, "bubble_repulsion.ogg", 0.7f},
      {&ShockwaveSound, "special_shockwave.ogg", 0.7f},
      {&SimpleShotSound, "tavik_shoot.ogg", 1.0f},
      {&SparkShotSound, "xtraweapon02.ogg", 0.4f},
      {&SparkExplodeSound, "spark_explode.ogg", 0.4f},
  }};
  return rows;
}

}  // namespace

void LoadWeaponSounds() {
  for (const SoundRow& row : SoundRows()) {
    *row.slot = vexel::CreateSound(ResourcePrefix + "media\\game\\audio\\" + row.file, row.volume);
    vexel::TLoader::ClearAll();
  }
  // Done after the loop, so the copy takes the object just created.
  FourWayShotSound = TwoWayShotSound;
}

void ReleaseWeaponSounds() {
  for (const SoundRow& row : SoundRows()) vexel::DropAudio(*row.slot);
  FourWayShotSound = nullptr;
}

void PlaySlot(const SoundSlot& slot) {
  // A null slot, as before a load or after a release, plays nothing.
  if (slot) slot->Play(0);
}

}  // namespace tavik
