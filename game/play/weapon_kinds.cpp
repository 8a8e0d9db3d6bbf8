/*
 * Registers every weapon and trail kind at start-up. For each kind it names rectangles on a sprite
 * sheet with CutFrames, calls the kind's New, then hands the kind's Item to the TAVIK and BERSERK
 * skins, with one Rule per skin. AddTo turns a Rule into an AddItem call with no tag, PAUSE or
 * REMOVE, or into no call at all. AddToSkins looks both skins up by name, so they must exist
 * before DefineWeaponKinds runs. TTavikData::Initialize runs right after TTavikWeapon::New, and
 * MakeSparkRayTemplate runs before TSparkWeapon::New.
 */
#include "game/play/weapon_kinds.h"

#include <initializer_list>
#include <string>

#include "game/play/egg_shockwave_ghost.h"
#include "game/play/homing_spark_weapons.h"
#include "game/play/plain_guns.h"
#include "game/play/player_skin.h"
#include "game/play/shields_trails.h"
#include "game/play/skin_values.h"
#include "game/play/tavik_data.h"

namespace tavik {
namespace {

// A named rectangle on a sheet, given as the position x, y and the size w by h that SetImage
// receives.
struct Frame {
  const char* name;
  int x, y, w, h;
};

// Registers the frames in list order, one SetImage call each; an empty list does nothing.
void CutFrames(vexel::TImageSheet& sheet, std::initializer_list<Frame> frames) {
  for (const Frame& f : frames) sheet.SetImage(f.name, f.x, f.y, f.w, f.h);
}

// How a skin takes an item: active, paused, removed when put on, or not
// at all.
enum class Rule { kActive, kPause, kRemove, kNone };

// kNone adds nothing, so that skin never gets the item; kActive uses the one-argument AddItem, and
// the other rules pass their tag as the second argument.
void AddTo(TPlayerSkin& skin, const ItemDataPtr& item, Rule rule) {
  switch (rule) {
    case Rule::kActive:
      skin.AddItem(item);
      break;
    case Rule::kPause:
      skin.AddItem(item, std::string("PAUSE"));
      break;
    case Rule::kRemove:
      skin.AddItem(item, std::string("REMOVE"));
      break;
    case Rule::kNone:
      break;
  }
}

// Looks both skins up by name on every call and dereferences the results directly, so each skin
// must already be defined.
void AddToSkins(const ItemDataPtr& item, Rule tavik, Rule berserk) {
  AddTo(*TPlayerSkin::Find("TAVIK"), item, tavik);
  AddTo(*TPlayerSkin::Find("BERSERK"), item, berserk);
}

// The guns are active in the normal skin and paused in the berserk one.
void AddGun(const ItemDataPtr& item) { AddToSkins(item, Rule::kActive, Rule::kPause); }

}  // namespace

// WeaponSheet is dereferenced once and reused for every kind; only the trails are cut on
// PlayerSheet.
void DefineWeaponKinds() {
  vexel::TImageSheet& weapons = *WeaponSheet;

  CutFrames(weapons, {{"SIMPLEBULLET", 384, 256, 32, 32}});
  TSimpleWeapon::New();
  AddGun(TSimpleWeapon::Item);

  CutFrames(weapons, {{"YELLOWSHIELDICON", 64, 448, 64, 64},
                      {"YELLOWSHIELDBULLET", 64, 384, 64, 64},
                      {"YELLOWSHIELDIMPACT", 64, 320, 64, 64},
                      {"YELLOWSHIELDSPOTLIGHT", 64, 256, 64, 64}});
  TYellowShieldWeapon::New();
  // The yellow shield is removed when the berserk skin is put on, instead of being paused like the
  // guns.
  AddToSkins(TYellowShieldWeapon::Item, Rule::kActive, Rule::kRemove);

  CutFrames(weapons, {{"RAPIDICON", 0, 0, 64, 64},
                      {"RAPIDBULLET", 0, 64, 64, 64},
                      {"RAPIDIMPACT", 0, 128, 64, 64}});
  TRapidWeapon::New();
  AddGun(TRapidWeapon::Item);

  CutFrames(weapons, {{"TAVIKICON", 64, 0, 64, 64}, {"TAVIKBULLET", 64, 64, 64, 64}});
  TTavikWeapon::New();
  // Runs between the weapon's New and the skins getting its item.
  TTavikData::Initialize();
  AddGun(TTavikWeapon::Item);

  CutFrames(weapons, {{"2WAYICON", 128, 0, 64, 64}, {"2WAYBULLET", 128, 64, 64, 64}});
  T2WayWeapon::New();
  AddGun(T2WayWeapon::Item);

  CutFrames(weapons, {{"4WAYICON", 192, 0, 64, 64}, {"4WAYBULLET", 192, 64, 64, 64}});
  T4WayWeapon::New();
  AddGun(T4WayWeapon::Item);

  CutFrames(weapons, {{"EGGICON", 320, 0, 64, 64},
                      {"EGGDOTCLOUD", 320, 64, 64, 64},
                      {"EGGMINICLOUD", 320, 128, 64, 64},
                      {"EGG1", 320, 192, 64, 64},
                      {"EGG2", 320, 256, 64, 64},
                      {"EGG3", 320, 320, 64, 64},
                      {"EGGSPOTLIGHT", 320, 384, 64, 64}});
  TEggWeapon::New();
  // The egg, like the shockwave below, stays active in both skins.
  AddToSkins(TEggWeapon::Item, Rule::kActive, Rule::kActive);

  // SHOCKWAVEBIGCLOUD is 128 by 128 at 192,128, so it covers the 64-pixel cells at columns 192 and
  // 256 of rows 128 and 192.
  CutFrames(weapons, {{"SHOCKWAVEICON", 256, 0, 64, 64},
                      {"SHOCKWAVEMINICLOUD", 256, 64, 64, 64},
                      {"SHOCKWAVEBIGCLOUD", 192, 128, 128, 128}});
  TShockwaveWeapon::New();
  AddToSkins(TShockwaveWeapon::Item, Rule::kActive, Rule::kActive);

  CutFrames(weapons, {{"GHOSTICON", 128, 448, 64, 64},
                      {"GHOSTWALK", 128, 384, 64, 64},
                      {"GHOSTSHOOT1", 128, 320, 64, 64},
                      {"GHOSTSHOOT2", 128, 256, 64, 64},
                      {"GHOSTSPOTLIGHT", 128, 192, 64, 64}});
  TGhostWeapon::New();
  AddGun(TGhostWeapon::Item);

  CutFrames(weapons, {{"BLUEICON", 0, 448, 64, 64},
                      {"BLUEBULLET", 0, 384, 64, 64},
                      {"BLUEIMPACT", 0, 320, 64, 64},
                      {"BLUESPOTLIGHT", 0, 256, 64, 64}});
  TBouncingWeapon::New();
  AddGun(TBouncingWeapon::Item);
  // The default gun's icon is the rapid gun's picture.
  CutFrames(weapons, {{"SIMPLEICON", 0, 0, 64, 64}});

  CutFrames(weapons, {{"SPARKICON", 384, 0, 64, 64},
                      {"SPARKBULLET", 384, 64, 64, 64},
                      {"SPARKIMPACT", 384, 128, 64, 64},
                      {"SPARKEXPLOSION", 384, 384, 128, 128},
                      {"SPARKTHUNDER", 448, 0, 64, 384}});
  // Called once the SPARK frames exist and before the spark kind is made.
  MakeSparkRayTemplate();
  TSparkWeapon::New();
  AddGun(TSparkWeapon::Item);

  // Both trail kinds cut these same two rectangles on the player sheet; keeping the list makes the
  // second cut repeat the first exactly.
  const std::initializer_list<Frame> trail = {{"TRAIL1", 256, 448, 64, 64},
                                              {"TRAIL2", 320, 448, 64, 64}};
  CutFrames(*PlayerSheet, trail);
  TTavikTrail::New();
  // The normal skin does not take the Tavik trail; the berserk skin removes it when put on.
  AddToSkins(TTavikTrail::Item, Rule::kNone, Rule::kRemove);

  CutFrames(*PlayerSheet, trail);
  TBerserkTrail::New();
  // The berserk trail goes only to the berserk skin, through the two-item AddItem overload, with
  // TTavikTrail::Item, made above, as the second argument.
  TPlayerSkin::Find("BERSERK")->AddItem(TBerserkTrail::Item, TTavikTrail::Item);

  CutFrames(weapons, {{"DARKSHIELDICON", 192, 256, 64, 64}, {"DARKSHIELDBULLET", 256, 256, 64, 64}});
  TDarkShieldWeapon::New();
  // This is the reverse of the yellow shield: the dark shield is active in the berserk skin and
  // removed from the normal one.
  AddToSkins(TDarkShieldWeapon::Item, Rule::kRemove, Rule::kActive);
  // The berserk item's icon.
  CutFrames(weapons, {{"BERSERKICON", 192, 448, 64, 64}});
}

}  // namespace tavik
