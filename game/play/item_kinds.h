// The item kinds that are not weapons: the berserk skin, three stars, the
// diamond, the heart, extra time, the freeze, the random item and the
// bonus round's coin, with the actions that run when they are eaten; and
// the two effects of eating: the star burst and the rising label.
// DefineItemKinds makes the kinds once at start-up, after the weapon
// kinds; the attract cycle dresses nine of them in the enemy-and-item
// sheet, which it makes.
// Depends on game/play/item_data, game/play/player, game/play/game_world,
// game/play/game_clock, game/shell/program_values. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/images/sprite.h"
#include "engine/text/text.h"
#include "game/play/item_data.h"

namespace tavik {

class TPlayer;

// The kinds exist from the start; DefineItemKinds fills them.
inline const ItemDataPtr ItemBerserk = std::make_shared<TItemData>();
inline const ItemDataPtr ItemYellowStar = std::make_shared<TItemData>();
inline const ItemDataPtr ItemPurpleStar = std::make_shared<TItemData>();
inline const ItemDataPtr ItemGreenStar = std::make_shared<TItemData>();
inline const ItemDataPtr ItemDiamond = std::make_shared<TItemData>();
inline const ItemDataPtr ItemHeart = std::make_shared<TItemData>();
inline const ItemDataPtr ItemTime = std::make_shared<TItemData>();
inline const ItemDataPtr ItemFreeze = std::make_shared<TItemData>();
inline const ItemDataPtr ItemRandom = std::make_shared<TItemData>();
inline const ItemDataPtr ItemBonus = std::make_shared<TItemData>();
// Played by every star, the diamond and the heart when eaten; kept for the
// whole process.
inline std::shared_ptr<vexel::TAudio> StarSound;

// Fills the ten kinds, makes their sounds behind the resource prefix, and puts
// all but the coin on the skins. Needs ItemEatSound, the weapon sheet and
// the skins; raises the audio manager's and TPlayerSkin::Find's errors.
void DefineItemKinds();
// Gives the nine kinds other than berserk the enemy-and-item sheet.
void DressItemKinds();

// The eat actions; each returns 0.
int StartBerserk(TPlayer& player, const ItemDataPtr& item);
int EndBerserk(TPlayer& player, const ItemDataPtr& item);
// The star burst, the star sound and the item's label.
int EatStar(TPlayer& player, const ItemDataPtr& item);
// As a star, then one more heart of energy, rounded down to whole hearts.
int EatHeart(TPlayer& player, const ItemDataPtr& item);
// Only while the level clock runs: a red label turning white and five
// more seconds.
int EatTime(TPlayer& player, const ItemDataPtr& item);
// A cyan label turning white; the enemies freeze for 9 seconds.
int EatFreeze(TPlayer& player, const ItemDataPtr& item);
// Another drop from the roulette, where the creature is.
int EatRandom(TPlayer& player, const ItemDataPtr& item);
int EatBonus(TPlayer& player, const ItemDataPtr& item);

// Ten stars flying out from the sprite, on its layer. Returns 0.
int FX_StarBurst(const vexel::TSprite& sprite);
// The text rising in the game font from 20 above the sprite, two layers
// above it, gone after 1500 ms.
vexel::TextPtr ShowItemLabel(const std::string& text, const vexel::TSprite& sprite);

}  // namespace tavik
