// FindByUID: the per-item records of the homing, egg and ghost weapons are
// found by the UID of the item they belong to (every held item of a kind
// shares one). Depends on engine/ordered_list. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/ordered_list.h"

namespace tavik {

// The first record in the list with that UID, or null.
template <class Record>
std::shared_ptr<Record> FindByUID(vexel::OrderedList<Record>& list, const std::string& uid) {
  std::shared_ptr<Record> found;
  list.ForEach([&](const std::shared_ptr<Record>& record) {
    if (!found && record->UID == uid) found = record;
  });
  return found;
}

}  // namespace tavik
