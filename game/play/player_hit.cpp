// An enemy's touch: the energy it costs, the hit animation, the knock-back
// and, when the energy is gone, the end of the game.
#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "game/play/enemy_data.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/shell/rand_range.h"

namespace tavik {

void TPlayer::Hit(const TEnemyData& enemy) {
  if (enemy.Damage == 0) return;
  // Bit 1 of the skin's HitMode spares the energy; the animation and sound below still play.
  if ((Skin->HitMode & 1) == 0) Life->AddLife(-enemy.Damage);
  // With energy left (for example 9 less 2 leaves 7) the hit animation, an optional knock-back and
  // the hit sound play and the game goes on.
  if (Life->Value > 0) {
    ShowFrames(Skin->AnimHit);
    Sprite->Fx_Clear("ANIMATION");
    Sprite->Fx_Animation("NORMAL", 10, 2000, 0);
    if ((Skin->HitMode & 2) != 0 && enemy.Sprite) FX_PlayerThrowAway(*enemy.Sprite, 300, 400);
    if (Skin->HitSound) Skin->HitSound->Play(0);
    return;
  }
  // With energy at 0 or below, the ring fades over 1 s, every bullet goes, the game ends, and the
  // skin's Die result becomes the next state's time.
  RingHide(1000);
  RemoveAllBullets();
  TGameWorld::EndGame(0);
  GameState = "END GAME OVER";
  TGameWorld::NextStateTime = Skin->Die(*this);
}

void TPlayer::FX_PlayerThrowAway(const vexel::TSprite& sprite, int distance, int time) {
  // The push leaves at 40 to 90 degrees to a random side of the line straight away from the enemy;
  // enemy due left (away angle 0), s -1 and 60 give a = -60.
  const int s = RandRange(0, 1) == 0 ? 1 : -1;
  const int a = vexel::Trunc(vexel::ATan2Deg(Sprite->_Y - sprite._Y, Sprite->_X - sprite._X) +
                             s * RandRange(40, 90));
  // Integer division: time 400 gives k 2 (not 2.5), so the speed is 300 × 2 = 600; time must be
  // positive, and above 1000 k is 0 and the push has no speed.
  const int k = 1000 / time;
  const float vx = static_cast<float>(vexel::CosDeg(a) * distance * k);
  const float vy = static_cast<float>(vexel::SinDeg(a) * distance * k);
  // Full speed for the first half of time, then half speed for 30% of time starting at its
  // midpoint.
  Sprite->Fx_Move(vx, vy, 0, vexel::Trunc(time * 0.5), 0);
  Sprite->Fx_Move(vx * 0.5f, vy * 0.5f, 0, vexel::Trunc(time * 0.3), vexel::Trunc(time * 0.5));
  AnimPaused = vexel::TGlobalTimer::CurrentTime + 800;
  Sprite->Fx_Clear("FACEOBJECT");
  Sprite->Fx_Clear("FOLLOWOBJECT");
  Sprite->Fx_TurnTo(static_cast<float>(a), 0, 15, time, 0);
}

}  // namespace tavik
