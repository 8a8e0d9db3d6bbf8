/*
 * Builds the shared data of every enemy kind, gives each its behaviour callbacks and registers
 * them in a fixed order. MakeKind copies a KindValues row and a reduction table into a new
 * TEnemyData, and MakeBubble and MakeToxic add the bubble or toxic callbacks on top. The four
 * bubble sizes are made smallest first, because each one names the next smaller kind as what it
 * splits into. DefineEnemyKinds fills the globals declared in the header before handing them to
 * TEnemy::AddEnemyType.
 */
#include "game/play/enemy_kinds.h"

#include <string>
#include <vector>

#include "game/play/boss.h"
#include "game/play/bubble_behaviour.h"
#include "game/play/enemy.h"

namespace tavik {
namespace {

// One row of an enemy kind's numbers, in the order MakeKind copies them into TEnemyData; the
// radius goes through SetCollisionRadius rather than into a plain field.
struct KindValues {
  const char* label;
  int speed;
  int life;
  int damage;
  int points;
  int duration;
  int hitMode;
  float radius;
};

EnemyDataPtr MakeKind(const KindValues& values, std::vector<float> reduction) {
  auto kind = std::make_shared<TEnemyData>();
  kind->Label = values.label;
  kind->Speed = values.speed;
  kind->Life = values.life;
  kind->Damage = values.damage;
  kind->Points = values.points;
  kind->Duration = values.duration;
  kind->HitMode = values.hitMode;
  kind->SetCollisionRadius(values.radius);
  kind->Reduction = std::move(reduction);
  return kind;
}

EnemyDataPtr MakeBubble(const KindValues& values, std::vector<float> reduction,
                        const EnemyDataPtr& split) {
  EnemyDataPtr kind = MakeKind(values, std::move(reduction));
  // A null split leaves Splits untouched, which is how the tiny bubble gets no children; otherwise
  // the bubble splits into two of the same smaller kind.
  if (split) kind->Splits = {split, split};
  kind->SetUp = &SetUpBubble;
  kind->HitFX = &HitBubbleFX;
  kind->Die = &KillBubble;
  return kind;
}

EnemyDataPtr MakeToxic(const char* label, TEnemyData::SetUpFunction setUp,
                       TEnemyData::UpdateFunction update) {
  constexpr int kUnlimited = TSpriteData::kUnlimited;
  // Every toxic kind shares these numbers and this reduction table; only the set-up and update
  // callbacks passed in differ.
  EnemyDataPtr kind =
      MakeKind({label, 120, 4, 999, 25, kUnlimited, 0, 19.55f}, {0.9f, 0.8f, 0.7f, 0.6f});
  kind->SetUp = setUp;
  kind->HitFX = &HitBubbleFX;
  kind->Die = &KillToxicBubble;
  kind->Update = update;
  return kind;
}

}  // namespace

void DefineEnemyKinds() {
  constexpr int kUnlimited = TSpriteData::kUnlimited;
  // Made smallest first: each call passes the kind made just before it as the split, so Big splits
  // into Medium, Medium into Small and Small into Tiny.
  EnemyTiny = MakeBubble(
      {"TINY", 80, 10, 1, 25, kUnlimited, 0, 19.55f},
      {0.972f, 0.945f, 0.918f, 0.89f, 0.863f, 0.836f, 0.809f, 0.781f, 0.754f, 0.727f}, nullptr);
  EnemySmall = MakeBubble(
      {"SMALL", 70, 10, 1, 25, kUnlimited, 0, 34.5f},
      {0.96f, 0.92f, 0.881f, 0.841f, 0.802f, 0.762f, 0.723f, 0.683f, 0.644f, 0.604f}, EnemyTiny);
  EnemyMedium = MakeBubble(
      {"MEDIUM", 60, 10, 1, 25, kUnlimited, 0, 51.75f},
      {0.971f, 0.942f, 0.914f, 0.885f, 0.856f, 0.828f, 0.799f, 0.77f, 0.742f, 0.713f}, EnemySmall);
  EnemyBig = MakeBubble({"BIG", 50, 10, 1, 25, kUnlimited, 0, 80.5f},
                        {0.966f, 0.933f, 0.9f, 0.867f, 0.833f, 0.8f, 0.767f, 0.734f, 0.7f, 0.667f},
                        EnemyMedium);
  EnemyToxic = MakeToxic("TOXIC", &SetUpBubble, &UpdateToxicBubble);

  // The boss is drawn with the sheet's "MOTTSBUBBLE" frame, like its
  // bullet and toxic bubble, so its label is "MOTTS".
  EnemyDadoz = MakeKind({"MOTTS", 0, 100, 1, 10000, kUnlimited, 1, 85.1f}, {});
  EnemyDadoz->HitFX = &HitDadozFX;
  EnemyDadoz->Die = &KillDadoz;
  EnemyDadoz->Update = &UpdateDadoz;
  EnemyDadozBullet = MakeKind({"MOTTSBULLET", 300, 10, 1, 25, 4000, 0, 17.0f}, {});
  EnemyDadozBullet->SetUp = &SetUpDadozBullet;
  EnemyDadozBullet->HitFX = &HitBubbleFX;
  EnemyDadozBullet->Die = &KillDadozBullet;
  EnemyDadozToxic = MakeToxic("MOTTSTOXIC", &SetUpDadozToxicBubble, &TEnemyData::DummyCall1);
  // Same label and numbers as EnemyToxic; it differs only in its set-up callback.
  EnemyToxic2 = MakeToxic("TOXIC", &SetUpWarpToxicBubble, &UpdateToxicBubble);

  // Registration follows this list's order, so reordering it changes which index each kind gets.
  for (const EnemyDataPtr& kind : {EnemyTiny, EnemySmall, EnemyMedium, EnemyBig, EnemyToxic,
                                   EnemyDadoz, EnemyDadozBullet, EnemyDadozToxic, EnemyToxic2}) {
    TEnemy::AddEnemyType(kind);
  }
}

}  // namespace tavik
