// The egg, shock-wave and ghost kinds, which work apart from the fire
// button's guns. The shock wave is an item without a weapon record, taken
// at once.
// Depends on game/play/weapon_kind. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "game/play/item_data.h"
#include "game/play/weapon_kind.h"

namespace tavik {

class TPlayer;

// Lays eggs behind the walking creature from a reservoir that each
// pick-up fills (TEggData); the eggs circle where they were laid, push
// and burst on the enemies they touch.
class TEggWeapon : public TWeaponKind<TEggWeapon> {
 public:
  static constexpr int CHANNEL = 3;
  static constexpr int ADDEGGVALUE = 10;
  static constexpr int DURATION1 = 15000;
  static constexpr int DURATION2 = 20000;
  static constexpr int DURATION3 = 25000;
  static void New();
  // 1 when the creature has walked far enough from the last egg for the
  // next (the fuller the reservoir, the bigger the egg and the longer the
  // walk); never during a knock-back, which moves the laying point along.
  static int AutoFireDistance(TPlayer* player, TWeaponData& weapon);
  // One egg 10 units behind the emitter, 45 degrees behind the last on
  // its orbit.
  static int Create(TPlayer* player, TWeaponData& weapon, const vexel::EntityPtr& emitter);
  // The egg bursts into ten clouds; the item goes with its last egg. Null:
  // the enemy's own hit sound plays besides the burst.
  static std::shared_ptr<vexel::TAudio> ImpactEggBullet(TPlayer* player, TBullet& egg);
  // An egg whose life is over fades, with motes drifting into it. Returns 0.
  static int RemoveEggBullet(TPlayer* player, TBullet& egg);
  // Start action: ten more eggs in the reservoir. Returns 0.
  static int AddEggs(TPlayer& player, const ItemDataPtr& item);
  // End action: every egg's removal, then the record goes. Returns 0.
  static int RemoveEggs(TPlayer& player, const ItemDataPtr& item);
  // The channel drops everything: the eggs go at once, then the record.
  static int RemoveAll(TPlayer& player, const ItemDataPtr& item);
};

// Taken at once: a single blow that shakes the screen, hurts every enemy
// (those within 150 units badly) and throws a ring of clouds.
class TShockwaveWeapon {
 public:
  static constexpr int CHANNEL = 4;
  static inline const ItemDataPtr Item = std::make_shared<TItemData>();
  static void New();
  // The item's start action: the whole weapon. Returns 0.
  static int CreateShockwave(TPlayer& player, const ItemDataPtr& item);
  // Twenty big clouds on a ring of 150 around the creature, most with a
  // mini cloud nearer in, all flying outward. Returns 0.
  static int CreateClouds(TPlayer& player);
};

// A companion that follows the creature and fires the creature's gun
// with it, for its own life of 25000 ms (TGhostData). At most MAXGHOSTS
// exist: a new one takes the place of the old.
class TGhostWeapon : public TWeaponKind<TGhostWeapon> {
 public:
  static constexpr int CHANNEL = 5;
  static constexpr int MAXGHOSTS = 1;
  static void New();
  // Whenever the held gun of channel 1 fires, each ghost fires it too, as
  // its emitter. Always 0: the ghost item shoots nothing of its own.
  static int CheckPlayerShoot(TPlayer* player, TWeaponData& weapon);
  // A ghost's life is over: it vanishes; the item leaves with the last
  // ghost. Returns 0.
  static int Remove(TPlayer* player, TBullet& ghost);
  // Start action: a ghost 90 units behind the last one (or the creature),
  // chained to it; channel 5 runs the record's ghosts. Returns 0.
  static int CreateGhost(TPlayer& player, const ItemDataPtr& item);
  // End action: every ghost vanishes and the item leaves; nothing when no
  // ghost was ever made. Returns 0.
  static int RemoveAllGhosts(TPlayer& player, const ItemDataPtr& item);
  // The ghost shrinks and fades in a blue burst. Returns 0.
  static int RemoveFX(TBullet& ghost);
  // The ghosts of the item's record, 0 without one.
  static int Count(const ItemDataPtr& item);
};

}  // namespace tavik
