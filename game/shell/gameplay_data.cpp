#include "game/shell/gameplay_data.h"

#include "engine/audio/audio.h"
#include "engine/resources/loader.h"
#include "game/play/end_displays.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_world.h"
#include "game/play/item_kinds.h"
#include "game/play/skin_definitions.h"
#include "game/play/weapon_kinds.h"
#include "game/play/world_table.h"
#include "game/shell/program_values.h"

namespace tavik {

void DefineGameplayData() {
  // The world machine.
  TGameWorld::New();

  // The enemy kinds.
  DefineEnemyKinds();

  // The pick-up sound, kept for the whole process: the item kinds hold it.
  ItemEatSound = vexel::CreateSound(ResourcePrefix + "media\\game\\audio\\bonus_eat.ogg", 0.7f);
  vexel::TLoader::ClearAll();

  // The weapon sheet and the skins.
  DefineSkins();

  // The weapon and trail kinds, then the item kinds.
  DefineWeaponKinds();
  DefineItemKinds();

  // The end-of-game displays.
  TGameWorld::GameOverDisplay = ShowGameOver;
  TGameWorld::GameFinishedDisplay = ShowGameFinished;

  // The worlds and their levels.
  DefineWorlds();
}

}  // namespace tavik
