/*
 * Builds the two image sheets, the creature's frames, the four skin sounds and the two skins once
 * at start-up. It stores them in the globals of skin_values.h for the callbacks to use. Order
 * matters: each sheet and sound must exist before the skin that refers to it is defined. The
 * berserk frame "WALK" is set on the weapon sheet just before the berserk skin. The loader's cache
 * is cleared after every load.
 */
#include "game/play/skin_definitions.h"

#include <string>
#include <vector>

#include "engine/resources/loader.h"
#include "game/play/player_skin.h"
#include "game/play/skin_callbacks.h"
#include "game/play/skin_values.h"
#include "game/shell/program_values.h"

namespace tavik {
namespace {

// The loader's decoded copy goes once the sound holds its own.
std::shared_ptr<vexel::TAudio> SkinSound(const char* file, float volume) {
  auto sound = vexel::CreateSound(ResourcePrefix + "media\\game\\audio\\" + file, volume);
  vexel::TLoader::ClearAll();
  return sound;
}

// Walk frames are 64 px cells on row y 384, and hit and shoot frames on row 448. For WALK5 the
// loop gives x = (5 % 4) * 64 = 64, the same cell as WALK1.
void DefinePlayerFrames(vexel::TImageSheet& sheet) {
  // Walking is four poses; the second four repeat the first.
  for (int i = 0; i < 8; ++i) sheet.SetImage("WALK" + std::to_string(i), (i % 4) * 64, 384, 64, 64);
  sheet.SetImage("HIT1", 0, 448, 64, 64);
  sheet.SetImage("HIT2", 64, 448, 64, 64);
  sheet.SetImage("SHOOT1", 128, 448, 64, 64);
  sheet.SetImage("SHOOT2", 192, 448, 64, 64);
  // The four die pieces are the 32 px quarters of the 64 px cell at (384, 448). DIE1 is top-left,
  // DIE2 top-right, DIE3 bottom-left and DIE4 bottom-right, matching the (dx, dy) each flies
  // toward in DieTavikSkin.
  sheet.SetImage("DIE1", 384, 448, 32, 32);
  sheet.SetImage("DIE2", 416, 448, 32, 32);
  sheet.SetImage("DIE3", 384, 480, 32, 32);
  sheet.SetImage("DIE4", 416, 480, 32, 32);
}

void DefineTavikSkin() {
  const PlayerSkinPtr skin = TPlayerSkin::NewSkin("TAVIK");
  skin->Sheet = PlayerSheet;
  skin->Damage = 0;
  skin->CollisionRadius = 25;
  skin->HitMode = 10;
  skin->HitSound = TavikHitSound;
  skin->UseSkin = &UseTavikSkin;
  skin->Die = &DieTavikSkin;
  // Fourteen frames: forward through WALK0 to WALK7, then back through WALK6 to WALK1. A loop thus
  // turns round without showing WALK7 or WALK0 twice in a row.
  skin->SetAnimWalk({"WALK0", "WALK1", "WALK2", "WALK3", "WALK4", "WALK5", "WALK6", "WALK7",
                     "WALK6", "WALK5", "WALK4", "WALK3", "WALK2", "WALK1"});
  skin->SetAnimHit({"HIT1", "HIT2"});
  // The shoot animation borrows WALK1 as its first frame.
  skin->SetAnimShoot({"WALK1", "SHOOT1", "SHOOT2"});
}

void DefineBerserkSkin() {
  const PlayerSkinPtr skin = TPlayerSkin::NewSkin("BERSERK");
  // This skin draws from the weapon sheet, and its single "WALK" frame serves all three animations
  // below.
  skin->Sheet = WeaponSheet;
  skin->Damage = 10;
  skin->CollisionRadius = 46;
  skin->HitMode = 17;
  skin->UseSkin = &UseBerserkSkin;
  skin->RemoveSkin = &RemoveBerserkSkin;
  skin->SetAnimWalk({"WALK"});
  skin->SetAnimHit({"WALK"});
  skin->SetAnimShoot({"WALK"});
}

}  // namespace

void DefineSkins() {
  WeaponSheet =
      vexel::LoadImageSheet("WEAPONSHEET", ResourcePrefix + "media\\game\\image\\power_ups.png", 2, 1);
  vexel::TLoader::ClearAll();
  WeaponSheet->SetMidHandle();
  // The player sheet is the game font's own sheet, so the font must be loaded first; the
  // creature's frames are added to it.
  PlayerSheet = GameFont->ImageSheet;
  PlayerSheet->SetMidHandle();
  DefinePlayerFrames(*PlayerSheet);
  TavikHitSound = SkinSound("tavik_hit.ogg", 0.4f);
  TavikDyingSound = SkinSound("tavik_dying.ogg", 1);
  DefineTavikSkin();
  WeaponSheet->SetImage("WALK", 192, 320, 128, 128);
  BerserkOnSound = SkinSound("berserk_on.ogg", 0.5f);
  BerserkOffSound = SkinSound("berserk_off.ogg", 0.5f);
  DefineBerserkSkin();
}

}  // namespace tavik
