// TPlayer: the creature the user steers. The enemies read its sprite, its
// energy, its skin and whether it is suspended, add to its score, and hurt
// it through Hit. Every player made joins PlayerList.
// Depends on engine/sprite, game/play/player_life, player_score,
// player_skin. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/ordered_list.h"
#include "engine/sprite.h"
#include "game/play/player_life.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"

namespace tavik {

class TEnemyData;
class TPlayer;
using PlayerPtr = std::shared_ptr<TPlayer>;

class TPlayer : public vexel::Object {
 public:
  // Every player, in creation order.
  static vexel::OrderedList<TPlayer>& PlayerList();

  // A new player with its energy and score, appended to PlayerList.
  static PlayerPtr New();

  std::string UID;
  vexel::SpritePtr Sprite;
  std::shared_ptr<TPlayerLife> Life;
  std::shared_ptr<TPlayerScore> Score;
  // Engine time until which the creature is suspended; 0: not suspended.
  int AnimPaused = 0;
  // Null before the first skin is put on.
  PlayerSkinPtr Skin;

  // An enemy touches the creature: its Damage comes off the energy unless
  // the skin is invulnerable, and the skin's hit sound plays. An enemy of
  // Damage 0 does nothing.
  void Hit(const TEnemyData& enemy);
};

}  // namespace tavik
