/*
 * Forwards each removal, visibility and effect call to every object in _Objects, in order. The
 * group's own state and its ThingList entry are left alone, and the members stay in _Objects after
 * Remove.
 */
#include "engine/scene/group.h"

namespace vexel {

GroupPtr tGROUP::Load(std::vector<ThingPtr> objects) {
  auto group = NewThing<tGROUP>();
  group->_Objects = std::move(objects);
  return group;
}

void tGROUP::Remove() {
  for (const ThingPtr& member : _Objects) member->Remove();
}

void tGROUP::Show() {
  for (const ThingPtr& member : _Objects) member->Show();
}

void tGROUP::Hide() {
  for (const ThingPtr& member : _Objects) member->Hide();
}

void tGROUP::Fx_Pause(std::string_view kind) {
  for (const ThingPtr& member : _Objects) member->Fx_Pause(kind);
}

void tGROUP::Fx_Resume(std::string_view kind) {
  for (const ThingPtr& member : _Objects) member->Fx_Resume(kind);
}

void tGROUP::Fx_Clear(std::string_view kind) {
  for (const ThingPtr& member : _Objects) member->Fx_Clear(kind);
}

void tGROUP::Fx_Add(const FxPtr& record, int toFront) {
  // Each member gets its own record->Copy(), so the members step that effect independently.
  for (const ThingPtr& member : _Objects) member->Fx_Add(record->Copy(), toFront);
}

}  // namespace vexel
