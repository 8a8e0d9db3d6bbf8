// The callbacks of the bubble and toxic enemy kinds: growing in, the flash
// and shrink of a hit, the split into two smaller bubbles, the burst of the
// smallest, the toxic burst, and the homing turn of toxic bubbles, which
// one bubble at a time and at most once a second makes head straight at a
// player.
// Depends on game/play/enemy, game/play/enemy_kinds, game/play/player,
// game/play/item, the engine's sprites, shapes and audio. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "game/play/enemy_data.h"

namespace tavik {

// Time of the last homing turn of a toxic bubble.
inline int ToxicTurnTime = 0;
// Made by the main cycle's player set-up; silent while null.
inline std::shared_ptr<vexel::TAudio> BubbleExplodeSound;
inline std::shared_ptr<vexel::TAudio> ToxicExplodeSound;

// Grows the bubble in over factor x 500 ms after delay (untouchable
// meanwhile), then wobbles and drifts along its Angle at its Speed.
int SetUpBubble(TEnemyData& enemy, int delay, float factor);
// A flash, and from the HitCount-th Reduction factor a smaller sprite and
// collision radius.
int HitBubbleFX(TSpriteData& enemy, float x, float y);
// Shrinks the sprite away; a bubble with Splits splits into them, the
// smallest bursts and may drop an item for the player (null: none).
EnemyArray KillBubble(TSpriteData& enemy, TPlayer* player, int flag);
// One new bubble per kind, 45 degrees apart, 15 units out from the dying
// sprite; flag non-zero makes them grow in ten times faster.
EnemyArray SplitBubble(vexel::TSprite& sprite, const EnemyArray& kinds, int flag);
// Five sparks and a flash at the sprite's position.
int FX_BubbleExplosion(vexel::TSprite& sprite);
// A green flash and six rising bubbles; never drops an item.
EnemyArray KillToxicBubble(TSpriteData& enemy, TPlayer* player, int flag);
// Offers the homing turn to the enemy at the head of the live list (then
// moved to the tail); only toxic kinds take it. The argument is not used.
int UpdateToxicBubble(TEnemyData& enemy);

}  // namespace tavik
