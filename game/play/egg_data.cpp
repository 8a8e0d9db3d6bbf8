/*
 * Egg records live in the one shared EggDataList and are looked up by the item's UID. Get makes a
 * record only when a player is given, placing it at the player's position. Remove holds the record
 * while it leaves the list.
 */
#include "game/play/egg_data.h"

#include "game/play/player.h"
#include "game/play/uid_records.h"

namespace tavik {

EggDataPtr TEggData::Get(const ItemDataPtr& item, const TPlayer* player) {
  if (!item) return nullptr;
  if (EggDataPtr found = Find(item->UID)) return found;
  if (!player) return nullptr;
  auto record = std::make_shared<TEggData>();
  record->UID = item->UID;
  record->X = player->Sprite->_X;
  record->Y = player->Sprite->_Y;
  record->Link.Join(EggDataList, record);
  return record;
}

EggDataPtr TEggData::Find(const std::string& uid) { return FindByUID(EggDataList, uid); }

void TEggData::Remove() {
  const EggDataPtr keep = shared_from_this();
  Link.Leave();
}

}  // namespace tavik
