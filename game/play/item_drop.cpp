#include <memory>
#include <string>
#include <vector>

#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "engine/scene/thing_fx.h"
#include "game/play/bonus_roulette.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

// The roulette's next kind that is neither the default weapon nor the last
// drop.
ItemDataPtr RouletteKind(const TPlayer& player) {
  for (;;) {
    ItemDataPtr kind = NextBonusItem(player);
    if (player.DefaultWeapon && kind->UID == player.DefaultWeapon->UID) continue;
    if (kind == LastBonusItem) continue;
    return kind;
  }
}

// The icon of a drop of the kind at (x, y), living for `life` ms.
vexel::SpritePtr DropIcon(const TItemData& kind, float x, float y, int life) {
  const vexel::SpritePtr icon = vexel::TSprite::New()->AttachToLayer(3);
  // A kind without a sheet lies there unseen.
  if (kind.ImageSheet) {
    icon->SetImageSheet(kind.ImageSheet);
    icon->SetFrames(std::vector<std::string>{kind.Label + "ICON"});
  }
  icon->Position(x, y);
  icon->Fx_Scale(0.8f, 0.8f, 1.0f, 1.0f, 1000.0f, -1, 0);
  icon->Fx_SmoothBlink(0.5f, 1.0f, 200.0f, 1000, life - 1000);
  icon->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 100, life - 100);
  icon->Fx_AutoRemove(life);
  // Marks the items still in their normal life, for the freeze.
  auto marker = std::make_shared<vexel::tTHING_FX>();
  marker->mode = "CUSTOM";
  marker->start = vexel::TGlobalTimer::CurrentTime;
  marker->stop = marker->SetStop(life - 100);
  icon->Fx_Add(marker, 0);
  const int a = RandRange(1, 360);
  icon->Fx_Move(static_cast<float>(vexel::CosDeg(a) * 50), static_cast<float>(vexel::SinDeg(a) * 50),
                0, -1, 0);
  const int m = TItemData::PickupMargin;
  icon->Fx_WrapZone(-m, -m, 1024 + 2 * m, 768 + 2 * m, -1, 0);
  return icon;
}

}  // namespace

int TItem::CreateItem(TPlayer& player, const vexel::TSprite& at, const ItemDataPtr& given) {
  ItemDataPtr kind = given;
  if (!kind) {
    // Three calls in ten drop nothing.
    if (RandRange(1, 10) > 7) return 0;
    kind = RouletteKind(player);
  }
  LastBonusItem = kind;
  if (AppearSound) AppearSound->Play(0);
  const ItemDataPtr item = kind->Copy();
  item->Sprite = DropIcon(*kind, at._X, at._Y, ItemLifeTime);
  ItemList.PushBack(item);
  return 1;
}

}  // namespace tavik
