// TPlayer: the creature the user steers. The user moves a ring cursor with
// the mouse; the creature turns toward the ring and walks after it, fires
// the weapons it holds, eats items, takes hits from enemies and dies when
// its energy is gone. What it holds lives in ten item channels (0 the
// trails and any number of items, every other channel one item at a time;
// the guns use 1, eggs 3, the shock wave 4, ghosts 5, shields 6). It always
// wears a skin once the main cycle has put "TAVIK" on; the skin gives its
// frames, radius and hit rules and the rules for its items.
//
// The game makes one player at start-up and keeps it in PlayerList for the
// life of the process; Initialize makes its ring, sprite, energy and score,
// Remove lets them go. EatItem, UpdateMovement and Hit need a skin.
// Depends on engine/sprite, engine/shape, game/play/channel_data,
// player_life, player_score, player_skin. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/ordered_list.h"
#include "engine/images/shape.h"
#include "engine/images/sprite.h"
#include "game/play/channel_data.h"
#include "game/play/item_data.h"
#include "game/play/player_life.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"

namespace tavik {

class TEnemyData;
class TPlayer;
using PlayerPtr = std::shared_ptr<TPlayer>;

class TPlayer : public vexel::Object {
 public:
  static constexpr int CHANNELS = 10;

  // Every player, in creation order.
  static vexel::OrderedList<TPlayer>& PlayerList();

  // A new player with ten empty channels and a fresh energy and score,
  // appended to PlayerList.
  static PlayerPtr New();

  std::string UID;
  // The ring cursor.
  vexel::ShapePtr Ring;
  // The creature.
  vexel::SpritePtr Sprite;
  std::shared_ptr<TPlayerLife> Life;
  std::shared_ptr<TPlayerScore> Score;
  // Engine time until which steering and the shoot animation are
  // suspended; 0: not suspended.
  int AnimPaused = 0;
  // Eaten again, as a copy, whenever its channel holds no item.
  ItemDataPtr DefaultWeapon;
  // The item that asked for the pending skin change; null when none is.
  ItemDataPtr ItemRequestSkin;
  // Null before the first SetSkin.
  PlayerSkinPtr Skin;
  // What a pending change puts on.
  PlayerSkinPtr NextSkin;
  // Length in ms of the old skin's removal show; 0: no change pending.
  int SkinRemoveTime = 0;
  // Engine time that show began.
  int SkinRemoveTimer = 0;
  std::array<ChannelPtr, CHANNELS> ChannelIndex;

  // The ring (hidden, not following the mouse), the creature's sprite
  // (hidden, in no layer), a fresh energy and score.
  void Initialize();
  // Ring and sprite off their layers and let go, no skin and no pending
  // change, energy and score removed and let go. The player stays in
  // PlayerList and keeps its channels.
  void Remove();

  // i is 0 to 9.
  const ChannelPtr& Channel(int i) const;
  void PauseChannel(int i);
  void ResumeChannel(int i);
  const std::shared_ptr<TChannelData::BulletList>& BulletsInChannel(int i) const;

  // The ring fades in to 0.5 after the delay and then sits on the mouse.
  void RingShow(int duration, int delay);
  // The ring hides at once, a copy of it fading out over the duration, and
  // stops following the mouse.
  void RingHide(int duration);
  // While the ring follows the mouse the mouse is moved there (frame
  // coordinates, truncated), otherwise the ring is.
  void RingPosition(float x, float y);
  // From the delay on, the ring sits on the mouse pointer.
  void RingControlEnable(int delay);
  void RingControlDisable();
  // Places the creature.
  void SetPosition(float x, float y);

  // Asks for the skin of that label; item is the item asking (may be
  // null). The change happens at once or after the old skin's removal
  // show. Raises TPlayerSkin::Find's error.
  void SetSkin(const std::string& label, const ItemDataPtr& item);
  // Completes a change to NextSkin: the old skin's stand-in items give way,
  // the new skin's rules take items away and pause them, the creature keeps
  // showing the same kind of animation in the new frames.
  void ChangeSkin();
  void SetDefaultWeapon(const ItemDataPtr& item);

  // Update of every player.
  static void UpdateAll();
  // The frame's step: score display, the playfield's removed items, the
  // default weapon back in an empty channel, the channels, a due skin
  // change, steering and firing, the wall bounce.
  void Update();
  // Steering toward the ring, the firing pass, the shoot and walk
  // animations.
  void UpdateMovement();
  // A held item joins its channel (replacing what another channel than 0
  // held, without its actions); its start action runs; it leaves the
  // playfield, and an item that lay there plays its eat sound and scores.
  void EatItem(const ItemDataPtr& item);
  // An enemy touches the creature: the skin's rules say what it costs; the
  // last point of energy ends the game. An enemy of Damage 0 does nothing.
  void Hit(const TEnemyData& enemy);
  // The knock-back away from the sprite (the enemy's): the distance per
  // unit of time, steering suspended for 800 ms.
  void FX_PlayerThrowAway(const vexel::TSprite& sprite, int distance, int time);
  void RemoveAllBullets();

  static float GetDistance(int a, int b);
  // Keeps a moving sprite r inside the field, reflecting its "MOVE"
  // velocity: 1 when it reflected it.
  static int CheckWallBounce(vexel::TSprite& sprite, int radius);

  // The skin frame array the creature shows (tested by identity).
  void ShowFrames(const FrameArrayPtr& frames);
  bool ShowsFrames(const FrameArrayPtr& frames) const;

 private:
  // Fires what may fire this frame: the smallest interval of the weapons
  // that shot, or 9999999 when none did.
  int FireWeapons();
  // Calls visit(channel, item) for every held item, channels in index
  // order.
  template <class Visit>
  void ForEachHeldItem(Visit&& visit);

  FrameArrayPtr shownFrames_;
};

template <class Visit>
void TPlayer::ForEachHeldItem(Visit&& visit) {
  for (const ChannelPtr& channel : ChannelIndex) {
    // Held here: a visit may let the list change hands.
    const std::shared_ptr<TChannelData::ItemList> items = channel->Items;
    items->ForEach([&](const ItemDataPtr& item) { visit(*channel, item); });
  }
}

}  // namespace tavik
