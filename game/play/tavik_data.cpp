/*
 * Holds the homing gun's shared target records in TavikDataList and the eight hidden target
 * entities in TavikTargets. GetTarget prefers a visible enemy and otherwise hands out a hidden
 * target, redrawn at random every ten shots. EnsureTargets rebuilds all targets as soon as any one
 * is missing or removed.
 */
#include "game/play/tavik_data.h"

#include "game/play/enemy.h"
#include "game/play/enemy_data.h"
#include "game/play/uid_records.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

struct Point {
  float x, y;
};

// Indices 0 to 7, the values Target takes from RandRange(0, 7).
constexpr std::array<Point, 8> kTargetPoints = {
    {{0, 0}, {512, 0}, {1024, 0}, {0, 384}, {1024, 384}, {0, 768}, {512, 768}, {1024, 768}}};

}  // namespace

void TTavikData::Initialize() {
  TavikDataList.Clear();
  MakeTargets();
}

void TTavikData::MakeTargets() {
  // A hidden model is copied eight times and then removed; only the copies remain as targets.
  const vexel::EntityPtr model = vexel::tENTITY::New();
  model->AttachToLayer(0);
  model->_Visible = 0;
  for (std::size_t i = 0; i < kTargetPoints.size(); ++i) {
    const vexel::EntityPtr target = model->Copy();
    target->Position(kTargetPoints[i].x, kTargetPoints[i].y);
    TavikTargets[i] = target;
  }
  model->Remove();
}

void TTavikData::EnsureTargets() {
  for (const vexel::EntityPtr& target : TavikTargets) {
    // One bad target is enough to rebuild all eight entries.
    if (!target || target->Removed()) {
      MakeTargets();
      return;
    }
  }
}

TavikDataPtr TTavikData::Get(const ItemDataPtr& item) {
  // Every call with a null item shares the one record with an empty UID.
  const std::string uid = item ? item->UID : std::string();
  if (TavikDataPtr found = Find(uid)) return found;
  auto record = std::make_shared<TTavikData>();
  record->UID = uid;
  record->Link.Join(TavikDataList, record);
  return record;
}

TavikDataPtr TTavikData::Find(const std::string& uid) { return FindByUID(TavikDataList, uid); }

vexel::EntityPtr TTavikData::GetTarget() {
  EnemyDataPtr first;
  TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& enemy) {
    // Only the first visible enemy in list order is kept, though ForEach still visits the rest.
    if (!first && enemy->Sprite && enemy->Sprite->_Visible != 0) first = enemy;
  });
  if (first) {
    // With A and B visible, successive calls return A, B, A, and so on.
    first->GoLast();
    return first->Sprite;
  }
  EnsureTargets();
  // The first call sets Counter to 10 and leaves it at 9. The tenth call leaves it at 0, so the
  // eleventh draws again.
  if (Counter == 0) {
    Counter = 10;
    Target = RandRange(0, 7);
  }
  --Counter;
  return TavikTargets[static_cast<std::size_t>(Target)];
}

void TTavikData::RemoveData() {
  // The list may hold the only reference, so the record keeps itself alive while it leaves.
  const TavikDataPtr keep = shared_from_this();
  Link.Leave();
}

}  // namespace tavik
