/*
 * Implements TBullet. Each frame, Update expires a live shot, bounces it off the edges when BOUNCE
 * is set, and tests it against the live enemy list. The weapon record of the bullet's item
 * supplies the impact sound and the removal. Several methods first hold a shared pointer to the
 * bullet (keep), so that the bullet survives while a weapon callback or a list walk drops it from
 * its list.
 */
#include "game/play/bullet.h"

#include <cmath>

#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/wall_bounce.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

float Cos(double degrees) { return static_cast<float>(vexel::CosDeg(degrees)); }
float Sin(double degrees) { return static_cast<float>(vexel::SinDeg(degrees)); }

// The push keeps within 15 to 75 degrees of the start of the quarter the
// angle lies in, then turns 10 more.
int PushAngle(int a) {
  // c is the angle's offset from the middle of its quarter. For a = 100, c = -35, which is beyond
  // 30, so a becomes 105 and the result is 115. For a = 150, c = 15, which is left alone, so the
  // result is 160.
  const int c = a % 90 - 45;
  if (std::abs(c) > 30) a = a - c + (c > 0 ? 30 : -30);
  return a + 10;
}

}  // namespace

std::string TBullet::UID() const {
  const ItemDataPtr item = Item.Get();
  return item ? item->UID : std::string();
}

std::shared_ptr<vexel::TAudio> TBullet::ImpactBullet(TPlayer& player) {
  const ItemDataPtr item = Item.Get();
  if (!item || !item->WeaponData) return nullptr;
  return item->WeaponData->ImpactBullet(&player, *this);
}

int TBullet::RemoveBullet(TPlayer& player) {
  // A detached sprite or one marked AUTOREMOVE means removal is already under way, so repeat calls
  // do nothing.
  if (SpriteDetached() || SpriteCarries("AUTOREMOVE")) return 0;
  const BulletPtr keep = Self();
  if (const ItemDataPtr item = Item.Get(); item && item->WeaponData) {
    item->WeaponData->RemoveBullet(&player, *this);
  }
  // The weapon's removal may have given the sprite an AUTOREMOVE fade-out. In that case the sprite
  // removes itself later.
  if (!SpriteCarries("AUTOREMOVE")) Sprite->Remove();
  return 0;
}

BulletPtr TBullet::Copy() const {
  auto copy = std::make_shared<TBullet>();
  copy->CopySpriteData(*this);
  copy->HitMode = HitMode;
  copy->Item.Strong(Item.Get());
  return copy;
}

void TBullet::Update(TPlayer& player) {
  const BulletPtr keep = Self();
  // A sprite becomes detached only when the bullet was removed, and only here does the bullet
  // leave its list.
  if (SpriteDetached()) {
    Link.Leave();
    return;
  }
  // An expired bullet is marked with Duration 0 before its removal, and it is not tested for hits
  // in that frame.
  if (vexel::TGlobalTimer::CurrentTime - DurationTimer > Duration) {
    Duration = 0;
    RemoveBullet(player);
    return;
  }
  if ((HitMode & BOUNCE) != 0 && CheckWallBounce(*Sprite, vexel::Trunc(CollisionRadius)) == 1) {
    // The weapon is told of the bounce, but the sound is always the bubble hit.
    ImpactBullet(player);
    if (BubbleHitSound) BubbleHitSound->Play(0);
  }
  CheckCollision(player);
}

int TBullet::CheckCollision(TPlayer& player) {
  // A CollisionRadius of 0 means the bullet hits nothing.
  if (CollisionRadius == 0) return 0;
  const BulletPtr keep = Self();
  EnemyDataPtr hit;
  // The walk stops at the first enemy CheckCollisionWith reports as touched. That enemy has
  // already taken its damage inside the walk, so what follows only handles the sound, the bullet's
  // wear and the rebound.
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& enemy) {
    if (CheckCollisionWith(*enemy, player) != 1) return true;
    hit = enemy;
    return false;
  });
  if (!hit) return 0;

  // The weapon's impact sound takes precedence over the enemy's own hit sound.
  if (const auto sound = ImpactBullet(player)) {
    sound->Play(0);
  } else if (hit->HitSound) {
    hit->HitSound->Play(0);
  }
  // Without PIERCE, the bullet loses the enemy's Damage from its Life and is removed below 1. A
  // piercing bullet passes on unharmed.
  if ((HitMode & PIERCE) == 0) {
    Life -= hit->Damage;
    if (Life < 1) RemoveBullet(player);
  }
  if ((HitMode & BOUNCE) != 0) {
    const vexel::FxPtr move = Sprite->Fx_Get("MOVE");
    if (!move) return 0;
    // The current MOVE is reversed, give or take 5 degrees, at the same speed. A velocity of (3,
    // 4) becomes speed 5 at between 228 and 238 degrees.
    const int h = vexel::Trunc(vexel::ATan2Deg(move->b, move->a) + 180 + RandRange(-5, 5));
    const float v = GetDistance(vexel::Trunc(move->a), vexel::Trunc(move->b));
    Sprite->Rotation(static_cast<float>(h));
    Sprite->Fx_Remove(*move);
    Sprite->Fx_Move(Cos(h) * v, Sin(h) * v, 0, -1, 0);
  }
  return 1;
}

int TBullet::CheckCollisionWith(TEnemyData& target, TPlayer& player) {
  // A target with no collision radius, no sprite, or a SCALETO still running (growing in or
  // shrinking away) cannot be hit.
  if (target.CollisionRadius == 0 || !target.Sprite || target.Sprite->Fx_Get("SCALETO")) return 0;
  if (Sprite->GetDistance(*target.Sprite) > CollisionRadius + target.CollisionRadius) return 0;

  // Points are scored for every touch, even with NODAMAGE; a kill adds the target's own Points as
  // well.
  player.Score->AddScore(Points);
  if ((HitMode & NODAMAGE) == 0) {
    target.Life -= Damage;
    if (target.Life < 1) {
      // Passing the SPLITFAST bit as the kill flag makes split children grow in quickly.
      target.Kill(&player, HitMode & SPLITFAST);
      player.Score->AddScore(target.Points);
    } else {
      target.Hit(Sprite->_Xend, Sprite->_Yend, 0);
    }
  }
  if ((HitMode & PUSH) != 0) {
    vexel::TSprite& pushed = *target.Sprite;
    const int a =
        PushAngle(vexel::Trunc(vexel::ATan2Deg(pushed._Y - Sprite->_Y, pushed._X - Sprite->_X)));
    // The push is a 600 ms shove; the enemy's own drift carries it on. A
    // new push takes the place of one still running (a shield pushes every
    // frame), which would only have been overruled by it.
    if (target.PushMove) pushed.Fx_Remove(*target.PushMove);
    target.PushMove =
        pushed.Fx_MoveTo(pushed._X + Cos(a) * 100.0f, pushed._Y + Sin(a) * 100.0f, 5, 5, 600, 0);
  }
  return 1;
}

float TBullet::GetDistance(int a, int b) {
  return static_cast<float>(std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b));
}

int TBullet::CheckWallBounce(vexel::TSprite& sprite, int r) {
  const vexel::FxPtr move = ReflectAtWalls(sprite, r);
  if (!move) return 0;
  sprite.Rotation(static_cast<float>(vexel::ATan2Deg(move->b, move->a) + 90));
  return 1;
}

BulletPtr TBullet::Self() { return std::static_pointer_cast<TBullet>(shared_from_this()); }

}  // namespace tavik
