/*
 * Runs the Dadoz boss: its attack cycle, movement, shots and toxic bubbles, and the effects and
 * sounds of its hits and death. Each boss has an attack record in DadozAttacks, keyed by its
 * ToString and made on the first lookup, together with a hidden target point on a layer of its
 * own. KillDadoz drops that record and its target. UpdateDadoz, throttled to one step per 100 ms,
 * counts Mode from 0 to 99 and, by its value, sends the boss towards a new target, fires two
 * bullets or spawns a toxic bubble. The SetUp and Kill functions give bullets and toxic bubbles
 * their motion, warp holes and deaths.
 */
#include "game/play/boss.h"

#include <string>
#include <vector>

#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "engine/images/sprite.h"
#include "game/play/bubble_behaviour.h"
#include "game/play/enemy.h"
#include "game/play/enemy_kinds.h"
#include "game/play/player.h"
#include "game/play/world_table.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

using vexel::Trunc;

float Cos(double degrees) { return static_cast<float>(vexel::CosDeg(degrees)); }
float Sin(double degrees) { return static_cast<float>(vexel::SinDeg(degrees)); }

int Now() { return vexel::TGlobalTimer::CurrentTime; }

// The number of the layer the entity is on; 0 (the current layer) when none.
int LayerOf(const vexel::tENTITY& entity) {
  const vexel::LayerPtr layer = entity._Layer.lock();
  return layer ? layer->_ID : 0;
}

// Each effect piece is its own one-frame sprite; callers remove it with Fx_AutoRemove.
vexel::SpritePtr FrameSprite(int layer, const vexel::ImageSheetPtr& sheet,
                             const std::string& frame) {
  vexel::SpritePtr sprite = vexel::TSprite::New()->AttachToLayer(layer);
  sprite->SetImageSheet(sheet);
  sprite->SetFrames(std::vector<std::string>{frame});
  return sprite;
}

// One of the four smoke frames, at random.
vexel::SpritePtr SmokePuff(int layer, const vexel::ImageSheetPtr& sheet) {
  return FrameSprite(layer, sheet, "MOTTSSMOKE" + std::to_string(RandRange(1, 4)));
}

// A sound that is not loaded is skipped instead of stopping the effect.
void Play(const std::shared_ptr<vexel::TAudio>& sound, int delay = 0) {
  if (sound) sound->Play(delay);
}

vexel::EntityPtr HiddenTarget() {
  // A layer of its own is none of the ten, so the point is never drawn.
  const vexel::LayerPtr layer = vexel::tLAYER::New();
  const vexel::EntityPtr target = vexel::tENTITY::New();
  target->Hide();
  layer->Attach(target, 0);
  // DropTarget later reaches this layer again through the target's _Layer.
  target->_Layer = layer;
  return target;
}

void DropTarget(const vexel::EntityPtr& target) {
  const vexel::LayerPtr layer = target->_Layer.lock();
  target->Remove();
  // tLAYER::Remove only hides the frame's layers; this one may leave the
  // scene for good.
  if (layer) layer->tTHING::Remove();
}

// A toxic bubble somewhere more than 128 from every creature, heading
// diagonally into one of the four quarters.
void SpawnToxicBubble(const TMOTTSAttackData& attack) {
  int x = 0;
  int y = 0;
  bool near = true;
  // Draws again until the point is more than 128 from every player sprite; the walk is told to
  // stop once one is near. With no player sprites the first draw is kept.
  while (near) {
    x = RandRange(32, 992);
    y = RandRange(32, 736);
    near = false;
    TPlayer::PlayerList().ForEach([&](const PlayerPtr& player) {
      if (player->Sprite && player->Sprite->GetDistanceTo(x, y) <= 128) near = true;
      return !near;
    });
  }
  const int slant = RandRange(20, 70);
  const int quarter = RandRange(0, 3);
  // Example: slant 30 and quarter 2 give heading 210.
  const int heading = slant + 90 * quarter;
  // After five minutes the boss's bubbles home in on the creature.
  const EnemyDataPtr& kind = Now() - attack.CreatedTime <= 300000 ? EnemyDadozToxic : EnemyToxic2;
  TEnemy::CreateBubble(x, y, kind, heading, 500, 1.0f);
}

int CountOf(const EnemyDataPtr& kind) {
  int n = 0;
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& enemy) {
    // Matching by UID counts every live enemy of this kind, not only this boss's own.
    if (enemy->UID == kind->UID) ++n;
  });
  return n;
}

// The hole a toxic bubble comes out of, opening at t and closing 1500 ms
// later, under a green flash.
void ToxicHole(const TEnemyData& bubble, int t) {
  const vexel::TSprite& sprite = *bubble.Sprite;
  const int layer = LayerOf(sprite);

  // The flash fades in over 600 ms from t, scales to 4 by 0.01 over 500 ms from t + 1000 and goes
  // at t + 1500. The hole grows from 0.2 to 1.2 over 500 ms from t, shrinks from t + 1500 and goes
  // at t + 2000.
  const vexel::SpritePtr flash = FrameSprite(layer, sprite.ImageSheet, "MOTTSTOXICWARP");
  flash->Position(sprite._X, sprite._Y);
  flash->Blend(4);
  flash->RGB({0, 255, 0});
  flash->Scale(2.0f, 1.5f);
  flash->Alpha(0);
  flash->Fx_AlphaFade(1.0f, 600, t);
  flash->Fx_ScaleTo(4.0f, 0.01f, 0, 0, 500, t + 1000);
  flash->Fx_AutoRemove(t + 1500);

  const vexel::SpritePtr hole = FrameSprite(layer, sprite.ImageSheet, "MOTTSTOXICHOLE");
  hole->Position(sprite._X, sprite._Y);
  hole->Scale(0.2f);
  hole->Fx_ScaleTo(1.2f, 1.2f, 11, 11, 500, t);
  hole->Fx_ScaleTo(0, 0, 2, 2, 500, t + 1500);
  hole->Fx_AutoRemove(t + 2000);

  // The sound delays are fixed at 0, 1000 and 1500 ms, not shifted by t.
  Play(HoleOpenSound);
  Play(EvilToxicSound, 1000);
  Play(HoleCloseSound, 1500);
}

}  // namespace

std::vector<AttackPtr>& DadozAttacks() {
  static std::vector<AttackPtr> attacks;
  return attacks;
}

AttackPtr GetDadozAttack(TEnemyData& boss, int remove) {
  std::vector<AttackPtr>& attacks = DadozAttacks();
  auto found = attacks.begin();
  while (found != attacks.end() && (*found)->ID != boss.ToString()) ++found;
  if (found == attacks.end()) {
    auto attack = std::make_shared<TMOTTSAttackData>();
    attack->ID = boss.ToString();
    attack->Target = HiddenTarget();
    // Timer starts at the current time, so the first step waits 100 ms.
    attack->CreatedTime = attack->Timer = Now();
    found = attacks.insert(attacks.end(), attack);
  }
  // A nonzero remove drops the hidden target, erases the record and returns null.
  if (remove == 0) return *found;
  DropTarget((*found)->Target);
  attacks.erase(found);
  return nullptr;
}

int UpdateDadoz(TEnemyData& boss) {
  // A touch can kill the boss in the very update that runs this.
  if (!boss.Link.Linked()) return 0;
  const AttackPtr attack = GetDadozAttack(boss, 0);
  // At most one step per 100 ms, so a full cycle of 100 modes takes at least ten seconds.
  if (Now() - attack->Timer < 100) return 0;
  attack->Timer = Now();
  FX_DadozSmoke(boss);
  // Counted on every step, though only modes 50 and 90 use it.
  const int toxic = CountOf(EnemyDadozToxic);
  // In each cycle: a move at mode 0, two-bullet volleys at 5 to 30 in steps of five, toxic bubbles
  // at 50 and 90; every other mode only makes smoke.
  switch (attack->Mode) {
    case 0:
      MoveDadoz(boss);
      break;
    case 5:
    case 10:
    case 15:
    case 20:
    case 25:
    case 30:
      ShootDadoz(boss);
      break;
    case 50:
    case 90:
      // Only the boss's own kind counts, so homing bubbles have no limit.
      if (toxic <= 15) SpawnToxicBubble(*attack);
      break;
    default:
      break;
  }
  attack->Mode = (attack->Mode + 1) % 100;
  return 0;
}

int DadozFollowSpeed(int distance) {
  // Example: a target 300 away gives 10; exactly 200 away gives 5.
  if (distance > 400) return 20;
  if (distance > 200) return 10;
  return 5;
}

int MoveDadoz(TEnemyData& boss) {
  const vexel::EntityPtr& target = GetDadozAttack(boss, 0)->Target;
  vexel::TSprite& sprite = *boss.Sprite;
  const int y = RandRange(128, 400);
  // Always across to the other half of the screen.
  const int x = Trunc(sprite._X) >= 512 ? RandRange(128, 384) : RandRange(640, 896);
  target->Position(static_cast<float>(x), static_cast<float>(y));
  // The speed comes from the distance to the new target, measured before following starts.
  const int speed = DadozFollowSpeed(Trunc(sprite.GetDistance(*target)));
  // Clearing first replaces the previous follow instead of adding a second one.
  sprite.Fx_Clear("FOLLOWOBJECT");
  sprite.Fx_FollowObject(target, 0, 0, speed, -1, 0);
  return 0;
}

int ShootDadoz(TEnemyData& boss) {
  const vexel::TSprite& sprite = *boss.Sprite;
  // No shots while _Y is negative.
  if (sprite._Y < 0) return 0;
  // One bullet 45 to each side at y + 100, heading 90; the sound plays once for each bullet.
  for (int i : {-1, 1}) {
    TEnemy::CreateBubble(Trunc(sprite._X) + 45 * i, Trunc(sprite._Y) + 100, EnemyDadozBullet, 90, 0,
                         1.0f);
    Play(DadozShootSound);
  }
  return 0;
}

int FX_DadozSmoke(TEnemyData& boss) {
  const vexel::TSprite& sprite = *boss.Sprite;
  // No smoke while _Y is under 100.
  if (sprite._Y < 100) return 0;
  for (int i : {-1, 1}) {
    // Puffs start 30 to each side at y - 75, move 150 lower in y over 1000 ms, grow from 0.2 to 1
    // over 500 ms and fade in the second half before removal.
    const float x = static_cast<float>(Trunc(sprite._X) + 30 * i);
    const float y = static_cast<float>(Trunc(sprite._Y) - 75);
    const vexel::SpritePtr puff = SmokePuff(LayerOf(sprite), sprite.ImageSheet);
    puff->Position(x, y);
    puff->Rotation(static_cast<float>(RandRange(10, 300)));
    puff->Scale(0.2f);
    puff->Fx_MoveTo(x, y - 150, 0, 0, 1000, 0);
    puff->Fx_AlphaFade(0, 500, 500);
    puff->Fx_ScaleTo(1.0f, 1.0f, 0, 0, 500, 0);
    puff->Fx_AutoRemove(1000);
  }
  return 0;
}

int HitDadozFX(TSpriteData& boss, float x, float y) {
  vexel::TSprite& sprite = *boss.Sprite;
  // The boss turns red and fades back to white in 100 ms; clearing COLORFADE first restarts the
  // fade when hits come quickly.
  sprite.RGB({255, 0, 0});
  sprite.Fx_Clear("COLORFADE");
  sprite.Fx_ColorFade({255, 255, 255}, 100, 0);

  const int layer = LayerOf(sprite);
  const vexel::SpritePtr spark = FrameSprite(layer, sprite.ImageSheet, "SPOTLIGHT");
  spark->Position(x, y);
  spark->GoFront();
  spark->Blend(4);
  spark->RGB({255, 255, 0});
  spark->Scale(0.5f);
  spark->Fx_ColorFade({255, 0, 0}, 500, 0);
  spark->Fx_ScaleTo(0.1f, 0.1f, 0, 0, 500, 0);
  spark->Fx_AutoRemove(500);

  // Six puffs, one every 60 degrees, start 5 from the hit point and move outward along their
  // angle.
  for (int a = 0; a < 360; a += 60) {
    const vexel::SpritePtr puff = SmokePuff(layer, sprite.ImageSheet);
    puff->Position(x + Cos(a) * 5.0f, y + Sin(a) * 5.0f);
    puff->Rotation(static_cast<float>(a));
    puff->RGB({0, 0, 0});
    puff->Scale(0.5f);
    puff->Fx_Move(Cos(a) * 10.0f, Sin(a) * 10.0f, 0, -1, 0);
    puff->Fx_AlphaFade(0, 500, 500);
    puff->Fx_ScaleTo(0.01f, 0.01f, 0, 0, 500, 500);
    puff->Fx_AutoRemove(1000);
  }

  // The hit sound plays at most once a second and only when it has a channel, with a volume and
  // rate drawn anew for each play.
  if (Now() - DadozHitTime > 1000 && DadozHitSound && DadozHitSound->Channel) {
    DadozHitTime = Now();
    // The new volume reaches the channel at once, not at the next change
    // of the game's volume levels.
    DadozHitSound->Volume = 0.1f * static_cast<float>(RandRange(3, 5));
    DadozHitSound->ApplyChannelVolume();
    DadozHitSound->Channel->SetRate(0.1f * static_cast<float>(RandRange(7, 10)));
    DadozHitSound->Play(0);
  }
  return 0;
}

EnemyArray KillDadoz(TSpriteData& boss, TPlayer* player, int) {
  // Only an enemy boss has an attack record; dropping it also removes the hidden target.
  if (auto* enemy = dynamic_cast<TEnemyData*>(&boss)) GetDadozAttack(*enemy, 1);
  vexel::TSprite& sprite = *boss.Sprite;
  // Clearing ALL also stops the follow effect before the fade; the sprite goes after 1000 ms.
  sprite.Fx_Clear("ALL");
  sprite.Fx_ColorFade({44, 44, 44}, 500, 0);
  sprite.Fx_AlphaFade(0, 100, 900);
  sprite.Fx_AutoRemove(1000);

  const float x = sprite._X;
  const float y = sprite._Y;
  const int layer = LayerOf(sprite);
  const vexel::SpritePtr flash = FrameSprite(layer, sprite.ImageSheet, "SPOTLIGHT");
  flash->Position(x, y);
  flash->Blend(4);
  flash->RGB({255, 255, 0});
  flash->Scale(3.0f);
  flash->Fx_ColorFade({255, 0, 0}, 1000, 0);
  flash->Fx_ScaleTo(0, 0, 0, 0, 1000, 1000);
  flash->Fx_AutoRemove(2000);

  // Thirty puffs, one every 12 degrees, on a ring of radius 120, moving outward.
  for (int a = 0; a < 360; a += 12) {
    const vexel::SpritePtr puff = SmokePuff(layer, sprite.ImageSheet);
    puff->RGB({0, 0, 0});
    puff->Position(x + Cos(a) * 120.0f, y + Sin(a) * 120.0f);
    puff->Rotation(static_cast<float>(a));
    puff->Fx_Move(Cos(a) * 50.0f, Sin(a) * 50.0f, 0, -1, 0);
    puff->Scale(1.5f);
    puff->Fx_AlphaFade(0, 1000, 1000);
    puff->Fx_AutoRemove(2000);
  }

  // With the boss unlinked first, the Linked check below skips it if it is in the copy.
  boss.Link.Leave();
  // The death may come inside a walk of the live list (a bullet's or the
  // enemies' own), so the others die from a copy of it.
  for (const EnemyDataPtr& enemy : TEnemy::EnemyList().Snapshot()) {
    if (!enemy->Link.Linked()) continue;
    enemy->Splits.clear();
    enemy->Kill(player, 0);
  }
  Play(DadozDieSound);
  return {};
}

int SetUpDadozBullet(TEnemyData& bullet, int delay, float) {
  vexel::TSprite& sprite = *bullet.Sprite;
  // The bullet moves along y at sin(Angle) times Speed, which is the full speed at heading 90, and
  // darkens over the last 500 ms of its Duration.
  sprite.Fx_Move(0, Sin(bullet.Angle) * static_cast<float>(bullet.Speed), 0, -1, delay);
  sprite.Fx_Scale(1.0f, 1.0f, 0.7f, 0.7f, 500.0f, -1, delay);
  sprite.Fx_ColorFade({0, 0, 0}, 500, delay + bullet.Duration - 500);
  return 0;
}

EnemyArray KillDadozBullet(TSpriteData& bullet, TPlayer*, int) {
  vexel::TSprite& sprite = *bullet.Sprite;
  // Duration picks the death: nonzero gives a quick shrink and a bubble explosion, zero gives
  // seven smoke puffs on layer 4.
  if (bullet.Duration != 0) {
    sprite.Fx_Clear("ALL");
    sprite.Fx_ScaleTo(0, 0, 0, 0, 210, 0);
    sprite.Fx_AutoRemove(200);
    FX_BubbleExplosion(sprite);
    return {};
  }
  for (int i = 0; i < 7; ++i) {
    const vexel::SpritePtr puff = SmokePuff(4, sprite.ImageSheet);
    const float x = static_cast<float>(Trunc(sprite._X + static_cast<float>(RandRange(-10, 10))));
    const float y = static_cast<float>(Trunc(sprite._Y + static_cast<float>(RandRange(-10, 20))));
    puff->Position(x, y);
    puff->Rotation(static_cast<float>(RandRange(1, 360)));
    puff->RGB({0, 0, 0});
    puff->Scale(2.0f);
    // Each puff waits a random 1 to 100 ms; its shrink and move then end at exactly 500 ms, when
    // it is removed.
    const int d = RandRange(1, 100);
    puff->Fx_AlphaFade(0, 500, d);
    puff->Fx_ScaleTo(0.01f, 0.01f, 0, 0, 500 - d, d);
    puff->Fx_MoveTo(x, y + 10, 0, 0, 500 - d, d);
    puff->Fx_AutoRemove(500);
  }
  return {};
}

int SetUpDadozToxicBubble(TEnemyData& bubble, int delay, float factor) {
  SetUpBubble(bubble, delay, factor);
  bubble.Sprite->Rotation(static_cast<float>(bubble.Angle));
  // The hole starts 500 ms before the bubble's own delay.
  ToxicHole(bubble, delay - 500);
  return 0;
}

int SetUpWarpToxicBubble(TEnemyData& bubble, int delay, float factor) {
  // Warp toxic bubbles get the same setup as Dadoz's own.
  return SetUpDadozToxicBubble(bubble, delay, factor);
}

}  // namespace tavik
