// The end boss of the last world and the kinds it brings: its attack
// cycle of 100 steps, at most one step per 100 ms, in which it crosses to
// the other half of the screen (step 0), fires pairs of bullets straight
// down (steps 5 to 30) and opens holes that toxic bubbles come out of
// (steps 50 and 90); its hit flash and its death, which takes every other
// enemy with it; and the set-ups and deaths of its bullets and its two
// toxic kinds. The sounds are the boss world's (game/play/world_table.h),
// silent while not loaded; the frames are those of the enemies' sheet.
// Depends on game/play/enemy, enemy_kinds, bubble_behaviour, world_table,
// player, the engine's sprites, layers and audio. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "game/play/enemy_data.h"

namespace tavik {

// One live boss's attack state.
class TMOTTSAttackData {
 public:
  // The boss's own text form (TEnemyData::ToString).
  std::string ID;
  // A hidden point on a layer of its own that is never drawn: where the
  // boss is heading.
  vexel::EntityPtr Target;
  // Time of the last step.
  int Timer = 0;
  // The current step, 0 to 99.
  int Mode = 0;
  int CreatedTime = 0;
};

using AttackPtr = std::shared_ptr<TMOTTSAttackData>;

// Time of the last boss hit sound.
inline int DadozHitTime = 0;

// The attack records of the bosses seen so far, in order of their first
// update. A boss's death drops its record; a boss removed otherwise leaves
// it, never to be looked up again.
std::vector<AttackPtr>& DadozAttacks();

// The boss's record, made on its first call with the step and both times
// at now. With remove not 0 the record is dropped (its target goes with
// it) and null returned.
AttackPtr GetDadozAttack(TEnemyData& boss, int remove);
// The boss's Update: one step of the cycle once 100 ms have passed since
// the last. Returns 0.
int UpdateDadoz(TEnemyData& boss);
// Step 0: a new target point on the other half of the screen, followed the
// faster the farther it is. Returns 0.
int MoveDadoz(TEnemyData& boss);
// The follow speed argument for a target that far away: 20 beyond 400, 10
// beyond 200, else 5 (a larger argument follows more slowly).
int DadozFollowSpeed(int distance);
// Two bullets 90 apart, 100 below the boss, heading down; none while the
// boss is above the screen. Returns 0.
int ShootDadoz(TEnemyData& boss);
// Two smoke puffs rising from the boss, once it is 100 into the screen.
// Returns 0.
int FX_DadozSmoke(TEnemyData& boss);
// The boss's HitFX: a red flash, a spark and six black puffs at the
// hitter's (x, y), and the hit sound at most once a second. Returns 0.
int HitDadozFX(TSpriteData& boss, float x, float y);
// The boss's Die: its record dropped, a darkening fade, a flash and a ring
// of smoke; every other live enemy dies without splitting or scoring.
// Safe inside a walk of the live enemy list. Returns no enemies.
EnemyArray KillDadoz(TSpriteData& boss, TPlayer* player, int flag);
// The boss bullet's SetUp: straight down at its Speed, pulsing, darkening
// in the last 500 ms of its Duration. Returns 0.
int SetUpDadozBullet(TEnemyData& bullet, int delay, float factor);
// The boss bullet's Die: shot down, it shrinks and bursts like a bubble;
// run out (Duration 0), it dissolves into seven black puffs on layer 4.
// Returns no enemies.
EnemyArray KillDadozBullet(TSpriteData& bullet, TPlayer* player, int flag);
// The SetUp of both toxic kinds the boss spawns: a bubble's set-up, and a
// hole with a green flash that opens delay - 500 ms from now, with its
// sounds. Returns 0.
int SetUpDadozToxicBubble(TEnemyData& bubble, int delay, float factor);
int SetUpWarpToxicBubble(TEnemyData& bubble, int delay, float factor);

}  // namespace tavik
