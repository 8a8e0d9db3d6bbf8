/*
 * Keeps one record per shield item kind, keyed by item UID, in the shared ShieldDataList. Get
 * makes a record on first need and Remove takes it out again along with its last shield. Each
 * shield is two hidden entities stacked on the spinning rotator. AddGroup pushes onto the three
 * deques and Remove pops from them, one element each, so the three stay the same length.
 */
#include "game/play/shield_data.h"

namespace tavik {
namespace {

// A hidden entity attached to layer 0 serves as an invisible anchor.
vexel::EntityPtr HiddenEntity() {
  vexel::EntityPtr entity = vexel::tENTITY::New()->AttachToLayer(0);
  entity->Hide();
  return entity;
}

}  // namespace

vexel::OrderedList<TShieldData>& TShieldData::ShieldDataList() {
  static vexel::OrderedList<TShieldData> list;
  return list;
}

ShieldDataPtr TShieldData::Get(const ItemDataPtr& item, const vexel::EntityPtr& centre, int speed) {
  // An existing record is returned whatever centre and speed are passed, so the rotation speed set
  // by the first call stays.
  if (ShieldDataPtr found = Find(item->UID)) return found;
  if (!centre) return nullptr;
  auto record = std::make_shared<TShieldData>();
  record->UID = item->UID;
  // Joining the list keeps the record findable until Remove makes it leave.
  record->Link.Join(ShieldDataList(), record);
  record->Rotator = HiddenEntity();
  record->Rotator->Fx_SnapObject(centre, 0, 0, 0, -1, 0);
  record->Rotator->Fx_Rotate(static_cast<float>(speed), -1, 0);
  return record;
}

ShieldDataPtr TShieldData::Find(const std::string& uid) {
  ShieldDataPtr found;
  ShieldDataList().ForEach([&](const ShieldDataPtr& record) {
    // The callback returns true to keep walking and false after the first match.
    if (record->UID != uid) return true;
    found = record;
    return false;
  });
  return found;
}

void TShieldData::AddGroup(const std::vector<BulletPtr>& bullets, int distance, int) {
  for (const BulletPtr& bullet : bullets) {
    const vexel::EntityPtr holder = HiddenEntity();
    // Holders go to the front and targets and bullets to the back. The oldest shield is therefore
    // Angles.back() but Targets.front(), which is the pairing Remove pops.
    Angles.push_front(holder);
    const vexel::EntityPtr target = HiddenEntity();
    // The point is parked off-screen until its snaps place it.
    target->Position(-500, -500);
    target->Fx_SnapObject(holder, 0, 0, 1, -1, 0);
    target->Fx_SnapObject(Rotator, 0, 0, 4, -1, 0);
    Targets.push_back(target);
    bullet->Sprite->Fx_SnapObject(target, static_cast<float>(distance), 0, 2, -1, 0);
    Bullets.push_back(bullet);
  }
}

// With no shields left nothing is popped. With one shield and last 1, that shield goes, the record
// leaves its list and 1 is returned. With last 0 the result is always 0 and the record stays.
int TShieldData::Remove(int last) {
  if (!Bullets.empty()) {
    Angles.back()->Remove();
    Angles.pop_back();
    Targets.front()->Remove();
    Targets.pop_front();
    Bullets.pop_front();
  }
  if (last == 0 || !Bullets.empty()) return 0;
  Link.Leave();
  Rotator->Remove();
  return 1;
}

int TShieldData::Count() const { return static_cast<int>(Bullets.size()); }

void TShieldData::OrderShields() {
  // With 3 shields, step is 120, so the holders turn to 0, 120 and 240 degrees.
  const float step = 360.0f / static_cast<float>(Count());
  float a = 0;
  for (const vexel::EntityPtr& holder : Angles) {
    holder->Fx_Clear("ROTATETO");
    holder->Fx_RotateTo(a, 0, 0, 100, 0);
    a += step;
  }
}

}  // namespace tavik
