/*
 * Implements the bubble and toxic callbacks. Set-up grows a sprite from scale 0.2 and then starts
 * a wobble and a drift. A hit shrinks the sprite by a Reduction factor. A kill either splits the
 * bubble through TEnemy::CreateBubble or plays bursts of short-lived effect sprites on the dying
 * sprite's sheet and layer. Each burst sprite removes itself. UpdateToxicBubble uses the global
 * ToxicTurnTime as its gate, and on each call it moves the head of the live enemy list to the
 * tail, so the homing turn passes from enemy to enemy.
 */
#include "game/play/bubble_behaviour.h"

#include <vector>

#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "engine/images/shape.h"
#include "game/play/enemy.h"
#include "game/play/enemy_kinds.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

using vexel::CosDeg;
using vexel::SinDeg;
using vexel::Trunc;

// Degree trigonometry narrowed to float, since sprite coordinates here are floats.
float Cos(double degrees) { return static_cast<float>(CosDeg(degrees)); }
float Sin(double degrees) { return static_cast<float>(SinDeg(degrees)); }

// The number of the layer the entity is on; 0 (the current layer) when none.
int LayerOf(const vexel::tENTITY& entity) {
  // The layer is held weakly, so a sprite whose layer is gone yields 0.
  const vexel::LayerPtr layer = entity._Layer.lock();
  return layer ? layer->_ID : 0;
}

// A sprite of one sheet frame on the layer numbered.
vexel::SpritePtr FrameSprite(int layer, const vexel::ImageSheetPtr& sheet, const char* frame) {
  vexel::SpritePtr sprite = vexel::TSprite::New()->AttachToLayer(layer);
  sprite->SetImageSheet(sheet);
  sprite->SetFrames(std::vector<std::string>{frame});
  return sprite;
}

// A null sound plays nothing, so callers need not check for one.
void Play(const std::shared_ptr<vexel::TAudio>& sound) {
  if (sound) sound->Play(0);
}

}  // namespace

int SetUpBubble(TEnemyData& enemy, int delay, float factor) {
  // With factor 1 the grow-in takes 500 ms; with factor 0.1 (a fast split) it takes 50 ms. The
  // wobble and the drift both start at delay + growIn, so the bubble stays still while it grows.
  const int growIn = Trunc(factor * 500.0f);
  vexel::TSprite& sprite = *enemy.Sprite;
  sprite.Scale(0.2f);
  sprite.Fx_ScaleTo(1.0f, 1.2f, 0, 0, growIn, delay);
  sprite.Fx_Scale(1.0f, 1.2f, 1.2f, 1.0f, 1000.0f, -1, delay + growIn);
  sprite._Angle = static_cast<float>(enemy.Angle);
  sprite.Fx_Move(Cos(enemy.Angle) * enemy.Speed, Sin(enemy.Angle) * enemy.Speed, 0, -1,
                 delay + growIn);
  return 0;
}

// The hitter's x and y are unused. Every hit gets the same fade down to alpha 0.2 and back up over
// 200 ms.
int HitBubbleFX(TSpriteData& enemy, float, float) {
  vexel::TSprite& sprite = *enemy.Sprite;
  sprite.Fx_AlphaFade(0.2f, 100, 0);
  sprite.Fx_AlphaFade(1.0f, 100, 100);
  // HitCount indexes Reduction from 1. With Reduction {0.8, 0.6}, the second hit scales the sprite
  // to 0.6 and sets the collision radius to Radius x 0.6. A HitCount of 0, or one past the list's
  // end, only flashes.
  if (enemy.HitCount < 1 || enemy.HitCount > static_cast<int>(enemy.Reduction.size())) return 0;
  const float r = enemy.Reduction[enemy.HitCount - 1];
  sprite.Scale(r);
  enemy.CollisionRadius = enemy.Radius * r;
  // The old wobble is cleared so that the new one swings around the reduced scale r rather than
  // around 1.0.
  sprite.Fx_Clear("SCALE");
  sprite.Fx_Scale(r, 1.2f * r, 1.2f * r, r, 1000.0f, -1, 0);
  return 0;
}

// The shrink and fade run in every case, and the sprite removes itself after 200 ms. Any enemies
// returned are new children, never this one.
EnemyArray KillBubble(TSpriteData& enemy, TPlayer* player, int flag) {
  vexel::TSprite& sprite = *enemy.Sprite;
  sprite.Fx_ScaleTo(0, 0, 0, 0, 210, 0);
  sprite.Fx_AlphaFade(0, 200, 0);
  sprite.Fx_AutoRemove(200);
  // A bubble that splits never drops an item; only a bubble without Splits can drop one.
  if (!enemy.Splits.empty()) {
    Play(BubbleExplodeSound);
    return SplitBubble(sprite, enemy.Splits, flag);
  }
  FX_BubbleExplosion(sprite);
  // A dropped item plays its own appear sound instead.
  const int dropped = player ? TItem::CreateItem(*player, sprite, nullptr) : 0;
  if (dropped == 0) Play(BubbleExplodeSound);
  return {};
}

EnemyArray SplitBubble(vexel::TSprite& sprite, const EnemyArray& kinds, int flag) {
  // A non-zero flag gives the children a factor of 0.1, so they grow in over 50 ms instead of 500.
  const float factor = flag != 0 ? 0.1f : 1.0f;
  // The first child turns back from the parent's heading by between 0 and 40 degrees, and each
  // later child is 45 degrees further on. Example: a heading of 90 and a roll of -20 place two
  // children at 70 and 115 degrees, each 15 units out along its own angle.
  int a = Trunc(sprite._Angle + static_cast<float>(RandRange(-40, 0)));
  EnemyArray children;
  for (const EnemyDataPtr& kind : kinds) {
    children.push_back(TEnemy::CreateBubble(Trunc(sprite._X + Cos(a) * 15.0f),
                                            Trunc(sprite._Y + Sin(a) * 15.0f), kind, a, 0, factor));
    a += 45;
  }
  return children;
}

int FX_BubbleExplosion(vexel::TSprite& sprite) {
  const float x = sprite._X;
  const float y = sprite._Y;
  // The sparks are copied from the flash before the flash gets its own colour, position and scale,
  // and each spark then sets those itself.
  const vexel::SpritePtr flash = FrameSprite(LayerOf(sprite), sprite.ImageSheet, "SPOTLIGHT");
  flash->GoFront();
  flash->Blend(4);
  int a = 0;
  for (int i = 0; i < 5; ++i) {
    // Each spark turns 45 to 180 degrees past the last one, so the angle can pass 360; Cos and Sin
    // accept any angle.
    a += RandRange(45, 180);
    const auto spark = std::static_pointer_cast<vexel::TSprite>(flash->Copy());
    spark->Color(255, 128, 192);
    spark->Position(x + Cos(a) * 5.0f, y + Sin(a) * 5.0f);
    spark->Fx_MoveTo(x + Cos(a) * 40.0f, y + Sin(a) * 40.0f, 0, 0, 1000, 0);
    spark->Scale(0.1f * static_cast<float>(RandRange(2, 5)));
    spark->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 650, 0);
    spark->Fx_AutoRemove(650);
  }
  flash->Color(255, 0, 255);
  flash->Position(x, y);
  flash->Scale(4.0f);
  flash->Fx_ScaleTo(0.1f, 0.1f, 0, 0, 250, 0);
  flash->Fx_AlphaFade(0.1f, 250, 0);
  flash->Fx_AutoRemove(250);
  return 0;
}

// Toxic bubbles ignore the player and the flag: they never split and never drop an item.
EnemyArray KillToxicBubble(TSpriteData& enemy, TPlayer*, int) {
  vexel::TSprite& sprite = *enemy.Sprite;
  const float x = sprite._X;
  const float y = sprite._Y;
  const int layer = LayerOf(sprite);
  sprite.Fx_ScaleTo(0, 0, 0, 0, 210, 0);
  sprite.Fx_AutoRemove(200);

  const vexel::SpritePtr flash = FrameSprite(layer, sprite.ImageSheet, "SPOTLIGHT");
  flash->Position(x, y);
  flash->Blend(4);
  flash->RGB({0, 255, 0});
  flash->Scale(4.0f);
  flash->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 200, 0);
  flash->Fx_AlphaFade(0, 200, 0);
  flash->Fx_AutoRemove(200);

  // Six green bubbles, each starting within 20 units of the centre, rise 100 to 150 units while
  // they shrink.
  for (int i = 0; i < 6; ++i) {
    const int rx = RandRange(-20, 20);
    const int ry = RandRange(-20, 20);
    const vexel::SpritePtr bubble = FrameSprite(layer, sprite.ImageSheet, "TOXICBUB");
    bubble->Position(x + rx, y + ry);
    bubble->RGB({0, 255, 0});
    bubble->Scale(0.1f * static_cast<float>(RandRange(5, 10)));
    bubble->Fx_MoveTo(x + rx, y + ry - static_cast<float>(RandRange(100, 150)), 0, 0, 1000, 0);
    bubble->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 700, 0);
    bubble->Fx_AutoRemove(700);
  }
  Play(ToxicExplodeSound);
  return {};
}

int UpdateToxicBubble(TEnemyData&) {
  // The argument is ignored. A single turn gate is shared by every toxic bubble, so across all of
  // them there is at most one turn each 1000 ms.
  const int now = vexel::TGlobalTimer::CurrentTime;
  std::vector<PlayerPtr> alive;
  for (const PlayerPtr& player : TPlayer::PlayerList().Snapshot()) {
    // Only a player with a Life whose Value is non-zero can be chased. With no such player, or
    // within 1000 ms of the last turn, nothing changes, not even the order of the enemy list.
    if (player->Life && player->Life->Value != 0) alive.push_back(player);
  }
  if (alive.empty() || now - ToxicTurnTime < 1000) return 0;

  const EnemyDataPtr f = TEnemy::First();
  if (!f) return 0;
  // The head moves to the tail before its kind is checked, so each call inspects the next enemy in
  // turn.
  f->GoLast();
  // Any other kind at the head leaves the gate open for the next update.
  if (f->UID != EnemyToxic->UID && f->UID != EnemyToxic2->UID) return 0;
  ToxicTurnTime = now;

  // Several players would be chased in turn.
  const PlayerPtr& p = alive.front();
  TPlayer::PlayerList().Remove(p);
  TPlayer::PlayerList().PushBack(p);

  const vexel::SpritePtr& sprite = f->Sprite;
  // g is the angle from the bubble to the player, truncated to whole degrees. A player at the same
  // x and 50 further along y gives g = 90, so the new velocity is (0, Speed), which replaces the
  // old MOVE.
  const int g = Trunc(vexel::ATan2Deg(p->Sprite->_Y - sprite->_Y, p->Sprite->_X - sprite->_X));
  sprite->Fx_Clear("MOVE");
  sprite->Fx_Move(Cos(g) * f->Speed, Sin(g) * f->Speed, 0, -1, 0);

  const int layer = LayerOf(*sprite);
  // A ring snapped to the bubble grows to double size and fades out over 200 ms to mark the turn.
  const vexel::ShapePtr ring = vexel::Shape::Load("CIRCLE", 16, 2, 20)->AttachToLayer(layer);
  ring->RGB({64, 255, 64});
  ring->Blend(4);
  ring->Alpha(0.7f);
  ring->Fx_SnapObject(sprite, 0, 0, 0, -1, 0);
  ring->Fx_ScaleTo(2, 2, 0, 0, 200, 0);
  ring->Fx_AlphaFade(0, 200, 0);
  ring->Fx_AutoRemove(200);

  for (int i = 0; i < 4; ++i) {
    const vexel::SpritePtr ray = FrameSprite(layer, f->ImageSheet, "TOXICRAY");
    ray->RGB({0, 255, 0});
    ray->Blend(4);
    // There is one ray per quarter around g: ray i lies 90 x i plus 1 to 90 degrees past g. It
    // starts 40 units out and moves to 120 to 180 units out over 400 ms.
    const int h = g + 90 * i + RandRange(1, 90);
    ray->ImageRotation(static_cast<float>(h + 90));
    const int r = RandRange(80, 140);
    ray->Fx_SnapObject(sprite, Cos(h) * 40.0f, Sin(h) * 40.0f, 0, -1, 0);
    ray->Fx_MoveTo(sprite->_X + Cos(h) * (r + 40), sprite->_Y + Sin(h) * (r + 40), 0, 0, 400, 0);
    ray->Scale(0.1f * static_cast<float>(RandRange(2, 3)));
    ray->Fx_ScaleTo(0.05f, 0.05f, 0, 0, 400, 0);
    ray->Fx_AlphaFade(0.6f, 500, 400);
    ray->Fx_AutoRemove(400);
  }
  return 0;
}

}  // namespace tavik
