// The player's scene with everything the game holds of weapons and items:
// the weapon, trail and item kinds defined as the start-up defines them,
// the item frames on the enemy-and-item sheet, the attract cycle's drop
// settings and weapon sounds from the built pack, SIMPLE as the default
// weapon and a fresh roulette. Step runs one game frame in the world's
// order: the road, the dropped items, the players, the enemies.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/loader.h"
#include "engine/platform/random.h"
#include "game/play/bonus_roulette.h"
#include "game/play/egg_shockwave_ghost.h"
#include "game/play/game_clock.h"
#include "game/play/game_loop.h"
#include "game/play/homing_spark_weapons.h"
#include "game/play/item.h"
#include "game/play/item_kinds.h"
#include "game/play/plain_guns.h"
#include "game/play/shields_trails.h"
#include "game/play/weapon_kinds.h"
#include "game/play/weapon_sounds.h"
#include "tests/game/play/player_scene.h"

namespace tavik::testing {

class WeaponScene : public PlayerScene {
 protected:
  WeaponScene() {
    for (const char* file :
         {"bonus_eat.ogg", "bonus_star.ogg", "funny_eat.ogg", "funny_eat_burp.ogg",
          "special_bonus.ogg", "bonus_appears.ogg", "bubble_hit.ogg", "bubble_explode.ogg",
          "xtraweapon01.ogg", "special_shield.ogg", "tavik_shoot.ogg", "projectile_bounce.ogg",
          "eggbonus.ogg", "eggrelease.ogg", "eggplosion.ogg", "ghost_appears.ogg",
          "ghost_destroyed.ogg", "xtraweapon03.ogg", "xtraweapon04.ogg", "bubble_repulsion.ogg",
          "special_shockwave.ogg", "xtraweapon02.ogg", "spark_explode.ogg"}) {
      vexel::TLoader::ToLoad("WEAPONS", Media(std::string("audio\\") + file));
    }
    vexel::TLoader::LoadAll("WEAPONS", false);
    ItemEatSound = vexel::CreateSound(Media("audio\\bonus_eat.ogg"), 0.7f);
    DefineWeaponKinds();
    DefineItemKinds();

    EnemyBonusSheet = sheet_;
    const struct {
      const char* name;
      int x, y;
    } frames[] = {{"YELLOWSTARICON", 0, 448}, {"PURPLESTARICON", 64, 448}, {"GREENSTARICON", 128, 448},
                  {"DIAMONDICON", 192, 448},  {"HEARTICON", 256, 448},      {"STAR", 448, 384},
                  {"TIMEICON", 320, 448},     {"FREEZEICON", 384, 448},     {"RANDOMICON", 448, 448},
                  {"BONUSICON", 384, 0}};
    for (const auto& f : frames) sheet_->SetImage(f.name, f.x, f.y, 64, 64);
    player->SetDefaultWeapon(TSimpleWeapon::Item);
    TItem::ItemLifeTime = 8000;
    TItem::AppearSound = vexel::CreateSound(Media("audio\\bonus_appears.ogg"), 0.7f);
    BubbleHitSound = vexel::CreateSound(Media("audio\\bubble_hit.ogg"), 0.5f);
    BubbleExplodeSound = vexel::CreateSound(Media("audio\\bubble_explode.ogg"), 0.7f);
    LoadWeaponSounds();
    DressItemKinds();

    LastBonusItem = nullptr;
    BonusStep = 0;
    BonusToggle = 0;
    TItem::PauseTime = 0;
    TItemData::PickupMargin = 22;
    FireButton = 0;
    TGameClock::Seconds = 0;
  }

  ~WeaponScene() override {
    FireButton = 0;
    TItem::ItemList.Clear();
    ReleaseWeaponSounds();
    for (auto* sound : {&ItemEatSound, &StarSound, &TItem::AppearSound, &BubbleHitSound,
                        &BubbleExplodeSound}) {
      vexel::DropAudio(*sound);
    }
    EnemyBonusSheet = nullptr;
    LastBonusItem = nullptr;
    BonusStep = 0;
    BonusToggle = 0;
    TGameClock::Seconds = 0;
    LetKindsGo();
  }

 public:
  // The kinds outlive the scene that defined them: they let go of its sheets
  // and sounds, so that later drops draw nothing and nothing is left for the
  // end of the process to destroy out of order.
  static void LetKindsGo() {
    for (const ItemDataPtr& kind : AllKinds()) {
      if (!kind) continue;
      kind->ImageSheet = nullptr;
      kind->EatSound = nullptr;
      kind->RandomEatSound.clear();
      kind->RandomEatFlags.clear();
    }
  }

 protected:
  static std::vector<ItemDataPtr> AllKinds() {
    return {TSimpleWeapon::Item,    TYellowShieldWeapon::Item, TRapidWeapon::Item,
            TTavikWeapon::Item,     T2WayWeapon::Item,         T4WayWeapon::Item,
            TEggWeapon::Item,       TShockwaveWeapon::Item,    TGhostWeapon::Item,
            TBouncingWeapon::Item,  TSparkWeapon::Item,        TTavikTrail::Item,
            TBerserkTrail::Item,    TDarkShieldWeapon::Item,   ItemBerserk,
            ItemYellowStar,         ItemPurpleStar,            ItemGreenStar,
            ItemDiamond,            ItemHeart,                 ItemTime,
            ItemFreeze,             ItemRandom,                ItemBonus};
  }

  // One game frame: the road, then the dropped items, the players and the
  // enemies.
  void Step(int ms = 16) {
    driver_.Frame(ms);
    TItem::UpdateAll();
    TPlayer::UpdateAll();
    TEnemy::UpdateAll();
    vexel::TAudio::UpdateAll();
  }

  void Steps(int count, int ms = 16) {
    for (int i = 0; i < count; ++i) Step(ms);
  }

  // Steps of 16 ms (the last one shorter) until ms have passed.
  void PlayFor(int ms) {
    for (; ms > 16; ms -= 16) Step(16);
    if (ms > 0) Step(ms);
  }

  // Draws from the game's generator until the 1..10 roll that follows
  // `skip` other draws drops an item (drops is true) or drops nothing.
  static void NextRoll(bool drops, int skip = 0) {
    for (;;) {
      vexel::platform::CRandom ahead = vexel::platform::RuntimeRandom();
      for (int i = 0; i < skip; ++i) ahead.Next();
      if ((ahead.Next() % 10 + 1 <= 7) == drops) return;
      vexel::platform::RuntimeRandom().Next();
    }
  }
  static void NextRollDrops() { NextRoll(true); }
  static void NextRollFails() { NextRoll(false); }

  // The labels of the items held in the channel.
  std::vector<std::string> Held(int channel) const {
    std::vector<std::string> labels;
    player->Channel(channel)->Items->ForEach(
        [&](const ItemDataPtr& item) { labels.push_back(item->Label); });
    return labels;
  }

  std::vector<BulletPtr> Bullets(int channel = 1) const {
    return player->Channel(channel)->Bullets->Snapshot();
  }

  // The dropped items' labels, in list order.
  static std::vector<std::string> Dropped() {
    std::vector<std::string> labels;
    TItem::ItemList.ForEach([&](const ItemDataPtr& item) { labels.push_back(item->Label); });
    return labels;
  }

  // The sprites on the layer showing the frame of that name.
  static std::vector<vexel::SpritePtr> Showing(int layer, const std::string& frame) {
    std::vector<vexel::SpritePtr> found;
    for (const vexel::EntityPtr& entity : vexel::GetLayer(layer)->_EntityList.Snapshot()) {
      const auto sprite = std::dynamic_pointer_cast<vexel::TSprite>(entity);
      if (sprite && !sprite->ImageFrames.empty() && sprite->ImageFrames[0]->Name == frame) {
        found.push_back(sprite);
      }
    }
    return found;
  }

  // A grown bubble of the kind standing still at (x, y).
  EnemyDataPtr StillBubble(const EnemyDataPtr& kind, int x, int y) {
    const EnemyDataPtr bubble = GrownBubble(kind, x, y, 0);
    bubble->Sprite->Fx_Clear("MOVE");
    bubble->Sprite->Fx_Clear("SCALE");
    return bubble;
  }

  // The creature at (x, y) facing up, standing still: the ring sits 50
  // units straight above it.
  void PlaceCreature(float x, float y) {
    player->RingControlDisable();
    player->Ring->Position(x, y - 50);
    player->Sprite->Fx_Clear("ALL");
    player->Sprite->Position(x, y);
    player->Sprite->ImageRotation(0);
  }
};

}  // namespace tavik::testing
