// tGROUP: a scene object that passes removal, visibility and effect
// operations on to a set of objects; the group itself stays in ThingList.
// Depends on engine/thing. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/thing.h"

namespace vexel {

class tGROUP;
using GroupPtr = std::shared_ptr<tGROUP>;

class tGROUP : public tTHING, public LiveCount<tGROUP> {
 public:
  // A new group holding the objects, already in ThingList.
  static GroupPtr Load(std::vector<ThingPtr> objects);

  std::vector<ThingPtr> _Objects;

  void Remove() override;
  void Show() override;
  void Hide() override;
  void Fx_Pause(std::string_view kind) override;
  void Fx_Resume(std::string_view kind) override;
  void Fx_Clear(std::string_view kind) override;
  // Every member gets its own copy of the record.
  void Fx_Add(const FxPtr& record, int toFront) override;
};

}  // namespace vexel
