#include "game/play/player.h"

#include "game/play/enemy_data.h"
#include "game/play/uid.h"

namespace tavik {

vexel::OrderedList<TPlayer>& TPlayer::PlayerList() {
  static vexel::OrderedList<TPlayer> list;
  return list;
}

PlayerPtr TPlayer::New() {
  auto player = std::make_shared<TPlayer>();
  player->UID = NewUID();
  player->Life = std::make_shared<TPlayerLife>();
  player->Score = std::make_shared<TPlayerScore>();
  PlayerList().PushBack(player);
  return player;
}

void TPlayer::Hit(const TEnemyData& enemy) {
  if (enemy.Damage == 0) return;
  const bool invulnerable = Skin && (Skin->HitMode & 1) != 0;
  if (!invulnerable) Life->AddLife(-enemy.Damage);
  if (Life->Value > 0 && Skin && Skin->HitSound) Skin->HitSound->Play(0);
}

}  // namespace tavik
