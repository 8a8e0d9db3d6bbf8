/*
 * Runs the egg item. Each pick-up adds to a reservoir kept in a TEggData record. AutoFireDistance
 * decides from the creature's walk when the next egg is due and which class it is, and Create lays
 * it on channel 3 with that class's size, damage and points. An egg ends by touching an enemy
 * (ImpactEggBullet) or by outliving its duration (RemoveEggBullet), and both go through Spent.
 * RemoveEggs and RemoveAll clear the record.
 */
#include <string>
#include <vector>

#include "engine/platform/numbers.h"
#include "game/play/channel_data.h"
#include "game/play/egg_data.h"
#include "game/play/egg_shockwave_ghost.h"
#include "game/play/layer_of.h"
#include "game/play/plain_guns.h"
#include "game/play/player.h"
#include "game/play/weapon_sounds.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

// Degree-based trigonometry narrowed to float for sprite coordinates.
float Cos(double degrees) { return static_cast<float>(vexel::CosDeg(degrees)); }
float Sin(double degrees) { return static_cast<float>(vexel::SinDeg(degrees)); }

// One class of egg: laid this far from the last, living so long, taking
// so many from the reservoir.
struct EggClass {
  float distance;
  int life;
  int taken;
};

// The class is picked from the reservoir before the egg is taken. Starting from 25, the first two
// eggs take 4 each (25 to 21 to 17), the next four take 2 each while the count is above 10 (17,
// 15, 13, 11 to 9), and after that each egg takes 1.
EggClass ClassFor(int count) {
  if (count > 20) return {90, TEggWeapon::DURATION1, 4};
  if (count > 10) return {80, TEggWeapon::DURATION2, 2};
  return {60, TEggWeapon::DURATION3, 1};
}

// The egg record of the bullet's item, or null.
EggDataPtr RecordOf(const TBullet& egg) {
  const ItemDataPtr item = egg.Item.Get();
  return item ? TEggData::Find(item->UID) : nullptr;
}

// The egg leaves its record; with the last egg gone the item leaves its
// channel, and what is left in the reservoir waits in the record.
void Spent(TBullet& egg) {
  const EggDataPtr record = RecordOf(egg);
  if (!record) return;
  // Removing the egg first means Size counts only the eggs still out, so the item leaves only when
  // this egg was the last.
  record->Eggs.Remove(&egg);
  if (record->Eggs.Size() > 0) return;
  if (const ItemDataPtr item = egg.Item.Get()) TChannelData::RemoveItem(*item);
}

}  // namespace

void TEggWeapon::New() {
  Fill({"EGG", CHANNEL, TItemData::kForever, &AutoFireDistance, 0, 0, 0, 0, 7, TBullet::PUSH, 0,
        true, &EggEatSound});
  Item->FunctionStart = &AddEggs;
  Item->FunctionEnd = &RemoveEggs;
  Item->RemoveAll = &RemoveAll;
  Weapon->CreateBullet = &Create;
  Weapon->ImpactBullet = &ImpactEggBullet;
  Weapon->RemoveBullet = &RemoveEggBullet;
}

int TEggWeapon::AutoFireDistance(TPlayer* player, TWeaponData& weapon) {
  // Without a player or a master bullet there is no record to read, so nothing fires.
  if (!player || !weapon.MasterBullet) return 0;
  const EggDataPtr record = TEggData::Get(weapon.MasterBullet->Item.Get(), nullptr);
  if (!record) return 0;
  const vexel::TSprite& creature = *player->Sprite;
  // During a knock-back the laying point follows the creature, so the walk measured afterwards
  // starts where the knock-back ended.
  if (player->AnimPaused != 0) {
    record->X = creature._X;
    record->Y = creature._Y;
    return 0;
  }
  if (record->Count <= 0) return 0;
  const EggClass next = ClassFor(record->Count);
  // The distance runs from the last laying point, truncated to whole units; no egg is laid while
  // it is within the class's distance.
  if (creature.GetDistanceTo(vexel::Trunc(record->X), vexel::Trunc(record->Y)) <= next.distance) {
    return 0;
  }
  // Duration tells Create which class to lay; the reservoir pays the class's cost and the laying
  // point moves here.
  record->Duration = next.life;
  record->Count -= next.taken;
  record->X = creature._X;
  record->Y = creature._Y;
  return 1;
}

int TEggWeapon::Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter) {
  const EggDataPtr record = TEggData::Get(weapon.MasterBullet->Item.Get(), nullptr);
  if (!record) return 0;
  const BulletPtr egg = weapon.MasterBullet->Copy();
  egg->Sprite = WeaponSprite(LayerOf(*emitter), "EGG1");
  vexel::TSprite& sprite = *egg->Sprite;
  sprite.SetFrames(std::vector<std::string>{"EGG1", "EGG2", "EGG3"});
  sprite.Fx_Animation("PINGPONG", 10, -1, 0);
  const float r = emitter->Rot;
  sprite.Position(emitter->_X - 10 * Cos(r - 90), emitter->_Y - 10 * Sin(r - 90));
  sprite.ImageRotation(r);
  // The egg starts at a tenth of its size and grows over 1000 ms to its class's scale.
  sprite.Scale(0.1f);
  egg->Duration = record->Duration;
  // The class is read back from Duration, so only the DURATION values are told apart; DURATION3
  // and any other value take the default. A DURATION1 egg grows to 1.6, deals 11, scores 100 and
  // widens its collision radius by the same 1.6.
  switch (record->Duration) {
    case DURATION1:
      sprite.Fx_ScaleTo(1.6f, 1.6f, 0, 0, 1000, 0);
      egg->Damage = 11;
      egg->Points = 100;
      egg->CollisionRadius *= 1.6f;
      break;
    case DURATION2:
      sprite.Fx_ScaleTo(1.3f, 1.3f, 0, 0, 1000, 0);
      egg->Damage = 8;
      egg->Points = 80;
      egg->CollisionRadius *= 1.3f;
      break;
    default:
      sprite.Fx_ScaleTo(1, 1, 0, 0, 1000, 0);
      egg->Damage = 5;
      egg->Points = 50;
      break;
  }
  // The previous orbit's phase is read before LastEggOrbit is replaced, so each egg starts 45
  // degrees behind the one before: 90 gives 45, then 0, then -45.
  const int phase = vexel::Trunc(TEggData::LastEggOrbit->b - 45);
  record->X = emitter->_X;
  record->Y = emitter->_Y;
  TEggData::LastEggOrbit = sprite.Fx_Orbit(2, -500, 0, 0, -1, 0);
  TEggData::LastEggOrbit->b = static_cast<float>(phase);
  record->Eggs.PushBack(egg);
  // The record keeps the egg for Spent and the removals; the channel runs it as a bullet.
  player->Channel(CHANNEL)->AddBullet(egg, 0);
  PlaySlot(EggReleaseSound);
  return 0;
}

std::shared_ptr<vexel::TAudio> TEggWeapon::ImpactEggBullet(TPlayer* player, TBullet& egg) {
  const vexel::TSprite& shell = *egg.Sprite;
  egg.Sprite->Remove();
  const int layer = LayerOf(*player->Sprite);
  // Ten clouds move by (80 sin a, -80 cos a) at 36-degree steps, the tenth at 360 moving by (0,
  // -80); each one is placed one to three layers above the creature's.
  for (int i = 1; i <= 10; ++i) {
    const int above = RandRange(1, 3);
    // A draw of 3 gives a dot cloud and anything else a mini cloud; the mini cloud's scale draw
    // spans 5 to 12 tenths, the dot cloud's 5 to 15.
    const bool mini = RandRange(1, 3) != 3;
    const vexel::SpritePtr cloud =
        WeaponSprite(layer + above, mini ? "EGGMINICLOUD" : "EGGDOTCLOUD");
    cloud->Scale(0.1f * static_cast<float>(mini ? RandRange(5, 12) : RandRange(5, 15)));
    cloud->Position(shell._X, shell._Y);
    const float a = 36.0f * static_cast<float>(i);
    cloud->Fx_Move(80 * Sin(a), -80 * Cos(a), 1, 800, RandRange(100, 1));
    cloud->Fx_ScaleTo(0.1f, 0.1f, 1, 1, 100, 700);
    cloud->Fx_AlphaFade(0, 100, 700);
    // Each cloud shrinks and fades from 700 ms and removes itself at 800 ms.
    cloud->Fx_AutoRemove(800);
  }
  // Spent may take the item off its channel when this was its last egg.
  Spent(egg);
  PlaySlot(EggExplodeSound);
  return nullptr;
}

int TEggWeapon::RemoveEggBullet(TPlayer* player, TBullet& egg) {
  vexel::TSprite& shell = *egg.Sprite;
  // The shell tints within 500 ms, fades from 1000 ms to 1600 ms and removes itself at 1600 ms.
  shell.Fx_ColorFade({255, 255, 140}, 500, 0);
  shell.Fx_AlphaFade(0, 600, 1000);
  shell.Fx_AutoRemove(1600);
  Spent(egg);
  // Without a player the motes use the shell's own layer.
  const int layer = player ? LayerOf(*player->Sprite) : LayerOf(shell);
  // Seven motes start on a ring 40 to 50 units outside the egg's collision radius at random
  // headings and drift 30 units inward. Each appears after its own v of up to 500 ms and shrinks
  // until 1600 ms, so every mote is gone with the shell.
  for (int i = 0; i < 7; ++i) {
    const vexel::SpritePtr mote = WeaponSprite(layer, "EGGSPOTLIGHT");
    mote->GoFront();
    mote->Blend(4);
    mote->RGB({255, 255, 140});
    const int h = RandRange(360, 1);
    const int m = vexel::Trunc(egg.CollisionRadius + static_cast<float>(RandRange(40, 50)));
    const int v = RandRange(500, 1);
    mote->Position(shell._X + static_cast<float>(m) * Cos(h),
                   shell._Y + static_cast<float>(m) * Sin(h));
    mote->Fx_Move(-30 * Cos(h), -30 * Sin(h), 0, 1600 - v, v);
    mote->Alpha(0);
    mote->Fx_AlphaFade(1, 500, v);
    mote->Scale(0.15f);
    mote->Fx_ScaleTo(0.01f, 0.01f, 0, 0, 1600 - v, v);
    mote->Fx_AutoRemove(1600);
  }
  return 0;
}

int TEggWeapon::AddEggs(TPlayer& player, const ItemDataPtr& item) {
  // Each pick-up adds ADDEGGVALUE, so two pick-ups before any egg is laid give 20, which makes the
  // first eggs the middle class.
  if (const EggDataPtr record = TEggData::Get(item, &player)) record->Count += ADDEGGVALUE;
  return 0;
}

int TEggWeapon::RemoveEggs(TPlayer& player, const ItemDataPtr& item) {
  const EggDataPtr record = item ? TEggData::Find(item->UID) : nullptr;
  if (!record) return 0;
  // The loop walks a snapshot because each removal may take an egg off record->Eggs while it runs.
  for (const BulletPtr& egg : record->Eggs.Snapshot()) egg->RemoveBullet(player);
  record->Remove();
  return 0;
}

int TEggWeapon::RemoveAll(TPlayer&, const ItemDataPtr& item) {
  const EggDataPtr record = item ? TEggData::Find(item->UID) : nullptr;
  if (!record) return 0;
  // Only the sprites go, without fade or Spent, so this path does not take the item off its
  // channel; the list is then emptied in one step.
  for (const BulletPtr& egg : record->Eggs.Snapshot()) {
    if (egg->Sprite) egg->Sprite->Remove();
  }
  record->Eggs.Clear();
  record->Remove();
  return 0;
}

}  // namespace tavik
