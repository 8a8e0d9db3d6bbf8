/*
 * Keeps one shared ghost record per item UID in GhostDataList and maintains its ordered chain of
 * ghosts. Get finds or makes the record, and AddGhosts trims the oldest ghosts and appends new
 * ones. Remove takes out one ghost or retires the whole record, and LinkGhosts rewires every
 * ghost's face and follow effects after each change.
 */
#include "game/play/ghost_data.h"

#include "game/play/egg_shockwave_ghost.h"
#include "game/play/uid_records.h"

namespace tavik {

GhostDataPtr TGhostData::Get(const ItemDataPtr& item, const vexel::EntityPtr& emitter) {
  if (!item) return nullptr;
  // An existing record is returned as is, so the emitter of the first call stays the head of the
  // chain.
  if (GhostDataPtr found = Find(item->UID)) return found;
  if (!emitter) return nullptr;
  auto record = std::make_shared<TGhostData>();
  record->UID = item->UID;
  record->Emitter = emitter;
  record->Link.Join(GhostDataList, record);
  return record;
}

GhostDataPtr TGhostData::Find(const std::string& uid) { return FindByUID(GhostDataList, uid); }

int TGhostData::Remove(TBullet* ghost) {
  // Holding this pointer keeps the object alive through Link.Leave, even if the list held the last
  // reference.
  const GhostDataPtr keep = shared_from_this();
  if (ghost) {
    Ghosts->Remove(ghost);
    if (Ghosts->Size() > 0) {
      LinkGhosts();
      return 0;
    }
  }
  Link.Leave();
  return 1;
}

void TGhostData::AddGhosts(const std::vector<BulletPtr>& bullets, int maximum) {
  // Trims to maximum - 1 before adding; with maximum 3 and three ghosts, the oldest goes and one
  // new ghost brings the count back to 3.
  while (Ghosts->Size() > maximum - 1) {
    const BulletPtr oldest = Ghosts->First();
    TGhostWeapon::RemoveFX(*oldest);
    Ghosts->Remove(oldest);
  }
  for (const BulletPtr& ghost : bullets) ghost->Link.Join(Ghosts, ghost);
  LinkGhosts();
}

vexel::EntityPtr TGhostData::LastGhost() const {
  const BulletPtr last = Ghosts->Last();
  return last ? last->Sprite : Emitter;
}

void TGhostData::LinkGhosts() {
  vexel::EntityPtr leader = Emitter;
  Ghosts->ForEach([&](const BulletPtr& ghost) {
    vexel::TSprite& sprite = *ghost->Sprite;
    sprite.Fx_Clear("FACEOBJECT");
    sprite.Fx_Clear("FOLLOWOBJECT");
    sprite.Fx_FaceObject(leader, 1, -1, 0);
    sprite.Fx_FollowObject(leader, 0, 0, 10, -1, 0);
    // Each ghost leads the next, so the chain follows list order from the oldest, next to the
    // emitter, to the newest.
    leader = ghost->Sprite;
  });
}

}  // namespace tavik
