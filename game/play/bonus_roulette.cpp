/*
 * Picks the item of each bonus drop from an 18-step cycle held in BonusStep. NextBonusItem reads
 * the step, asks Choose for that step's kind and only afterwards advances the step, so a throw
 * from Choose leaves BonusStep unchanged. Most steps pick at random with RandRange among two or
 * more kinds. Step 16 alternates through BonusToggle. The berserk skin, found by its label, can
 * change steps 2, 3, 4, 9, 10 and 16.
 */
#include "game/play/bonus_roulette.h"

#include <initializer_list>

#include "engine/platform/error.h"
#include "game/play/egg_shockwave_ghost.h"
#include "game/play/homing_spark_weapons.h"
#include "game/play/item_kinds.h"
#include "game/play/plain_guns.h"
#include "game/play/player.h"
#include "game/play/shields_trails.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

// One of the kinds, chosen at random.
ItemDataPtr AnyOf(std::initializer_list<ItemDataPtr> kinds) {
  // The draw from 1 to the count is shifted down by one so it indexes the list from its start.
  return *(kinds.begin() + (RandRange(1, static_cast<int>(kinds.size())) - 1));
}

// One of the two, chosen at random; under berserk the second is one of the
// berserk pair instead.
ItemDataPtr FirstOr(const ItemDataPtr& first, const ItemDataPtr& second, bool berserk,
                    const ItemDataPtr& berserk1, const ItemDataPtr& berserk2) {
  if (RandRange(1, 2) == 1) return first;
  return berserk ? AnyOf({berserk1, berserk2}) : second;
}

ItemDataPtr Choose(int step, bool berserk) {
  switch (step) {
    case 0:
    case 7:
    case 11:
      return AnyOf({TRapidWeapon::Item, TTavikWeapon::Item});
    case 1:
    case 8:
    case 12:
      return AnyOf({T2WayWeapon::Item, T4WayWeapon::Item});
    case 2:
      // Under berserk, while Count reports a ghost weapon, the ghost step gives one of the four
      // plain guns instead.
      if (berserk && TGhostWeapon::Count(TGhostWeapon::Item) != 0) {
        return AnyOf({TRapidWeapon::Item, TTavikWeapon::Item, T2WayWeapon::Item, T4WayWeapon::Item});
      }
      return TGhostWeapon::Item;
    case 3:
    case 9:
      return FirstOr(TBouncingWeapon::Item, TYellowShieldWeapon::Item, berserk,
                     TDarkShieldWeapon::Item, TSparkWeapon::Item);
    case 4:
    case 10:
      return FirstOr(TEggWeapon::Item, TShockwaveWeapon::Item, berserk, ItemHeart, ItemTime);
    case 5:
    case 13:
      return AnyOf({ItemYellowStar, ItemPurpleStar, ItemGreenStar});
    case 6:
      return ItemFreeze;
    case 14:
      return AnyOf({ItemHeart, ItemRandom});
    case 15:
      return ItemDiamond;
    case 16:
      // From its initial 0, the first visit to step 16 sets the toggle to 1 and gives the berserk
      // item, or the bouncing gun under berserk; the next visit gives the spark gun, and so on
      // alternately.
      BonusToggle = (BonusToggle + 1) % 2;
      if (BonusToggle == 1) return berserk ? TBouncingWeapon::Item : ItemBerserk;
      return TSparkWeapon::Item;
    case 17:
      return ItemTime;
    default:
      throw vexel::Error("error : bonus mode out of range!");
  }
}

}  // namespace

ItemDataPtr NextBonusItem(const TPlayer& player) {
  // A player without a skin counts as not berserk.
  const bool berserk = player.Skin && player.Skin->Label == "BERSERK";
  const int step = BonusStep;
  ItemDataPtr kind = Choose(step, berserk);
  // Step 17 wraps to 0.
  BonusStep = (step + 1) % 18;
  return kind;
}

}  // namespace tavik
