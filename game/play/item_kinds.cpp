/*
 * Fills the shared item-kind objects with labels, points, durations, actions and sounds, hands
 * them to the two player skins, and holds the eat actions those kinds call. DefineItemKinds sets
 * up everything but the sheets of the nine non-berserk kinds, which DressItemKinds supplies; a
 * drop of a kind without a sheet shows no icon.
 */
#include "game/play/item_kinds.h"

#include "engine/scene/global_timer.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/player_skin.h"
#include "game/play/skin_values.h"
#include "game/shell/program_values.h"

namespace tavik {
namespace {

// Joins the resource prefix and the game audio folder with backslash separators.
std::string GameAudio(const char* file) { return ResourcePrefix + "media\\game\\audio\\" + file; }

// An instant item eaten with the plain eat sound.
void Fill(TItemData& kind, const char* label, const char* showLabel, int points,
          TItemData::ItemFunction start) {
  kind.Label = label;
  kind.ShowLabel = showLabel;
  kind.Points = points;
  // Every field Fill touches is reset and the random sounds are cleared, so filling a kind again
  // gives the same result instead of stacking FillStar's alternatives; ImageSheet is left alone.
  kind.Duration = 0;
  kind.FunctionStart = start;
  kind.FunctionEnd = &TItemData::DummyCall;
  kind.EatSound = ItemEatSound;
  kind.RandomEatSound.clear();
  kind.RandomEatFlags.clear();
}

void FillStar(TItemData& star, const char* label) {
  Fill(star, label, "+1000", 1000, &EatStar);
  // Two alternatives at odds 8: one is picked, then plays 1 time in 8; the other 7 times in 8
  // ItemEatSound plays.
  star.AddRandomEatSound(8, GameAudio("funny_eat.ogg"), 0.5f);
  star.AddRandomEatSound(8, GameAudio("funny_eat_burp.ogg"), 0.5f);
}

// A label tinted from the colour to white over a second.
void ShowTintedLabel(const TItemData& item, const TPlayer& player, const vexel::RGBColor& colour) {
  const vexel::TextPtr label = ShowItemLabel(item.ShowLabel, *player.Sprite);
  label->RGB(colour);
  label->Fx_ColorFade({255, 255, 255}, 1000, 0);
}

}  // namespace

void DefineItemKinds() {
  Fill(*ItemBerserk, "BERSERK", "", 0, &StartBerserk);
  ItemBerserk->Duration = 10000;
  // When its 10 s run out, the end action puts the creature back in the TAVIK skin.
  ItemBerserk->FunctionEnd = &EndBerserk;
  ItemBerserk->EatSound = nullptr;
  ItemBerserk->ImageSheet = WeaponSheet;
  FillStar(*ItemYellowStar, "YELLOWSTAR");
  FillStar(*ItemPurpleStar, "PURPLESTAR");
  FillStar(*ItemGreenStar, "GREENSTAR");
  Fill(*ItemDiamond, "DIAMOND", "+5000", 5000, &EatStar);
  Fill(*ItemHeart, "HEART", "ENERGY UP", 1500, &EatHeart);
  Fill(*ItemTime, "TIME", "EXTRA TIME", 50, &EatTime);
  Fill(*ItemFreeze, "FREEZE", "FREEZE", 50, &EatFreeze);
  Fill(*ItemRandom, "RANDOM", "", 0, &EatRandom);
  Fill(*ItemBonus, "BONUS", "", 0, &EatBonus);
  // Replaces the ItemEatSound that Fill set.
  ItemBonus->SetEatSound(GameAudio("special_bonus.ogg"), 0.4f);
  StarSound = vexel::CreateSound(GameAudio("bonus_star.ogg"), 0.7f);

  const PlayerSkinPtr tavik = TPlayerSkin::Find("TAVIK");
  const PlayerSkinPtr berserk = TPlayerSkin::Find("BERSERK");
  // Berserk goes to the TAVIK skin only and the coin to neither skin; the other eight go to both.
  tavik->AddItem(ItemBerserk);
  for (const ItemDataPtr& kind : {ItemYellowStar, ItemPurpleStar, ItemGreenStar, ItemDiamond,
                                  ItemHeart, ItemTime, ItemFreeze, ItemRandom}) {
    tavik->AddItem(kind);
    berserk->AddItem(kind);
  }
}

void DressItemKinds() {
  for (const ItemDataPtr& kind : {ItemYellowStar, ItemPurpleStar, ItemGreenStar, ItemDiamond,
                                  ItemHeart, ItemTime, ItemFreeze, ItemRandom, ItemBonus}) {
    kind->ImageSheet = EnemyBonusSheet;
  }
}

int StartBerserk(TPlayer& player, const ItemDataPtr& item) {
  player.SetSkin("BERSERK", item);
  return 0;
}

int EndBerserk(TPlayer& player, const ItemDataPtr& item) {
  player.SetSkin("TAVIK", item);
  return 0;
}

int EatStar(TPlayer& player, const ItemDataPtr& item) {
  FX_StarBurst(*player.Sprite);
  if (StarSound) StarSound->Play(0);
  ShowItemLabel(item->ShowLabel, *player.Sprite);
  return 0;
}

int EatHeart(TPlayer& player, const ItemDataPtr& item) {
  EatStar(player, item);
  player.Life->AddLifeRounded(3);
  return 0;
}

int EatTime(TPlayer& player, const ItemDataPtr& item) {
  const int left =
      TGameClock::Seconds - (vexel::TGlobalTimer::CurrentTime - TGameClock::StartTime) / 1000;
  if (TGameClock::Seconds == 0 || left <= 0) return 0;
  ShowTintedLabel(*item, player, {255, 0, 0});
  TGameClock::AddTime(5);
  return 0;
}

int EatFreeze(TPlayer& player, const ItemDataPtr& item) {
  ShowTintedLabel(*item, player, {0, 255, 255});
  TGameWorld::Freeze(9000);
  return 0;
}

int EatRandom(TPlayer& player, const ItemDataPtr&) {
  // A null kind sends CreateItem to the roulette, which drops nothing three times in ten.
  TItem::CreateItem(player, *player.Sprite, nullptr);
  return 0;
}

int EatBonus(TPlayer& player, const ItemDataPtr& item) {
  ShowItemLabel(item->ShowLabel, *player.Sprite);
  return 0;
}

}  // namespace tavik
