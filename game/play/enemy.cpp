/*
 * Keeps the registry of enemy kinds and the list of live enemies, and drives both. CreateBubble
 * turns a kind into a live copy with a sprite and appends it, SpawnBubbles does this for each of a
 * level's rows, and SpawnToxicBubbles turns the list over into toxic bubbles. UpdateAll steps each
 * enemy, while Pause and Resume freeze the effects and shift lifetimes by the paused span through
 * the shared PauseTime.
 */
#include "game/play/enemy.h"

#include <string>
#include <vector>

#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "game/play/bubble_behaviour.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_world.h"
#include "game/play/level_data.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

// How many toxic bubbles replace an enemy of the kind; 0 for a kind that
// is no bubble.
int ToxicCount(const TEnemyData& enemy) {
  // Kinds are matched by UID, so copies of a kind count; a kind not yet set up is skipped.
  const std::pair<const EnemyDataPtr*, int> counts[] = {
      {&EnemyBig, 4}, {&EnemyMedium, 3}, {&EnemySmall, 2}, {&EnemyTiny, 1}};
  for (const auto& [kind, n] : counts) {
    if (*kind && (*kind)->UID == enemy.UID) return n;
  }
  return 0;
}

// A fading toxic splash the size of the bubble it replaces.
void ToxicBurst(const TEnemyData& enemy) {
  const vexel::TSprite& from = *enemy.Sprite;
  // The burst goes on layer 0 when the bubble's layer is gone.
  const vexel::LayerPtr layer = from._Layer.lock();
  const vexel::SpritePtr burst = vexel::TSprite::New()->AttachToLayer(layer ? layer->_ID : 0);
  burst->GoFront();
  burst->SetImageSheet(EnemyToxic->ImageSheet);
  burst->SetFrames(std::vector<std::string>{"TOXICBUBBLE"});
  burst->Position(from._X, from._Y);
  // The burst is sized to the bubble: a bubble of collision radius 64 against a toxic radius of 32
  // starts at scale 2.
  burst->Scale(enemy.CollisionRadius / EnemyToxic->CollisionRadius);
  burst->Fx_ScaleTo(1.2f, 1.2f, 0, 0, 500, 0);
  burst->Fx_AlphaFade(0.1f, 500, 0);
  burst->Fx_AutoRemove(500);
  if (TGameWorld::GameMode(TGameWorld::FROZEN)) {
    burst->Color(static_cast<float>(TGameWorld::FreezeColor));
  }
}

}  // namespace

vexel::OrderedList<TEnemyData>& TEnemy::EnemyList() {
  // The list is function-local and built on first use.
  static vexel::OrderedList<TEnemyData> list;
  return list;
}

int TEnemy::AddEnemyType(const EnemyDataPtr& kind) {
  EnemyTypes.push_back(kind);
  return 0;
}

int TEnemy::Find(const EnemyDataPtr& kind) {
  for (std::size_t i = 0; i < EnemyTypes.size(); ++i) {
    if (EnemyTypes[i] == kind) return static_cast<int>(i);
  }
  return 0;
}

int TEnemy::AddEnemy(const EnemyDataPtr& enemy) {
  enemy->Link.Join(EnemyList(), enemy);
  return 0;
}

EnemyDataPtr TEnemy::First() { return EnemyList().First(); }

EnemyDataPtr TEnemy::Last() { return EnemyList().Last(); }

EnemyDataPtr TEnemy::CreateBubble(int x, int y, const EnemyDataPtr& kind, int angle, int delay,
                                  float factor) {
  // Only -1 draws a heading; any other value is kept as given.
  if (angle == -1) angle = RandRange(1, 360);
  EnemyDataPtr e = kind->Copy();
  e->Sprite = vexel::TSprite::New()->AttachToLayer(3);
  e->Sprite->SetImageSheet(e->ImageSheet);
  e->Sprite->SetFrames(std::vector<std::string>{e->Label + "BUBBLE"});
  e->Sprite->Position(static_cast<float>(x), static_cast<float>(y));
  e->Sprite->Hide();
  e->Angle = angle;
  // SetUp runs while the sprite is still hidden, so its effects are in place before AutoShow
  // reveals it at delay.
  e->SetUp(*e, delay, factor);
  e->Sprite->Fx_AutoShow(delay);
  // A radius of 50 gives a margin of -60 and a zone of 1144 by 888.
  const int margin = vexel::Trunc(-1.2f * e->Radius);
  e->Sprite->Fx_WrapZone(margin, margin, vexel::Trunc(1024 + 2.4f * e->Radius),
                         vexel::Trunc(768 + 2.4f * e->Radius), -1, 0);
  AddEnemy(e);
  return e;
}

int TEnemy::SpawnBubbles(const TLevelData& level, int delay) {
  for (const TLevelData::SpawnRow& row : level.GetEnemiesData()) {
    const auto& [kind, x, y, angle] = row;
    // kind is an index into EnemyTypes, in the order AddEnemyType registered the kinds.
    CreateBubble(x, y, EnemyTypes[kind], angle + RandRange(-20, 20), delay, 1.0f);
  }
  return 0;
}

int TEnemy::SpawnToxicBubbles() {
  // The loop walks a snapshot: each entry leaves the list and CreateBubble appends new toxic
  // bubbles, which the loop never revisits.
  for (const EnemyDataPtr& e : EnemyList().Snapshot()) {
    // Every enemy leaves first, so kinds that are not bubbles stop being updated but keep their
    // sprite.
    e->Link.Leave();
    const int n = ToxicCount(*e);
    if (n == 0) continue;
    const float x = e->Sprite->_X;
    const float y = e->Sprite->_Y;
    for (int i = 0; i < n; ++i) {
      const EnemyDataPtr b =
          CreateBubble(vexel::Trunc(x), vexel::Trunc(y), EnemyToxic, -1, 0, 1.0f);
      const int ry = RandRange(-10, 10);
      const int rx = RandRange(-10, 10);
      // Each toxic bubble is moved up to 10 units off the untruncated centre.
      b->Sprite->Position(x + rx, y + ry);
    }
    ToxicBurst(*e);
    e->Sprite->Remove();
  }
  ToxicTurnTime = vexel::TGlobalTimer::CurrentTime + 1000;
  // Every earlier entry has left, so this counts only the toxic bubbles made here.
  return EnemyList().Size();
}

int TEnemy::UpdateAll() {
  // While paused nothing steps, except in frozen mode, where UpdateMe still checks contacts but
  // skips Update.
  if (PauseTime != 0 && !TGameWorld::GameMode(TGameWorld::FROZEN)) return 0;
  EnemyList().ForEach([](const EnemyDataPtr& enemy) { enemy->UpdateMe(); });
  return 0;
}

int TEnemy::Pause(std::string_view kind) {
  // A second Pause keeps the first start time.
  if (PauseTime != 0) return 0;
  PauseTime = vexel::TGlobalTimer::CurrentTime;
  EnemyList().ForEach([&](const EnemyDataPtr& enemy) {
    if (enemy->Sprite) enemy->Sprite->Fx_Pause(kind);
  });
  return 0;
}

int TEnemy::Resume(std::string_view kind) {
  if (PauseTime == 0) return 0;
  const int paused = vexel::TGlobalTimer::CurrentTime - PauseTime;
  PauseTime = 0;
  EnemyList().ForEach([&](const EnemyDataPtr& enemy) {
    if (enemy->Sprite) enemy->Sprite->Fx_Resume(kind);
    // Moving DurationTimer forward by the paused span keeps the pause out of the expiry check:
    // 3000 ms paused adds 3000.
    enemy->DurationTimer += paused;
  });
  return 0;
}

int TEnemy::RemoveAll() {
  // The loop walks a snapshot because each Remove takes the record off the list; Clear then drops
  // anything left.
  for (const EnemyDataPtr& enemy : EnemyList().Snapshot()) enemy->Remove();
  EnemyList().Clear();
  return 0;
}

}  // namespace tavik
