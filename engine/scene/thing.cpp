/*
 * ThingList is a function-local static, built on first use, so it exists before the first scene
 * object registers. Effect kind filters upper-case the given text and compare it with each
 * record's mode, and "ALL" matches every record. Pause, resume and clear walk the effect list with
 * ForEach, while Fx_Get reads a snapshot.
 */
#include "engine/scene/thing.h"

#include <cmath>
#include <string>

#include "engine/platform/text.h"
#include "engine/scene/trig_tables.h"

namespace vexel {

OrderedList<tTHING>& ThingList() {
  static OrderedList<tTHING> things;
  return things;
}

ThingPtr tTHING::New() { return NewThing<tTHING>(); }

// For example, with the tables giving cos 0 and sin 1 at 90, (1, 0) becomes (0, 1).
void tTHING::GetRelative(float& x, float& y, float angle) {
  const float cosine = TableCos(angle);
  const float sine = TableSin(angle);
  const float rotated_x = cosine * x - sine * y;
  const float rotated_y = sine * x + cosine * y;
  x = rotated_x;
  y = rotated_y;
}

// For example, -90 gives turns -0.25, floor -1, so 0.75 * 360 = 270. An input of 720 gives 0.
float tTHING::WrapAngle(float angle) {
  const float turns = angle / 360.0f;
  return (turns - std::floor(turns)) * 360.0f;
}

void tTHING::SetThing(const tTHING& source) {
  _Frame = source._Frame;
  _FrameCount = source._FrameCount;
  _Visible = source._Visible;
  _X = source._X;
  _Y = source._Y;
  _Xend = source._Xend;
  _Yend = source._Yend;
  _OffsetX = source._OffsetX;
  _OffsetY = source._OffsetY;
  _ScaleX = source._ScaleX;
  _ScaleY = source._ScaleY;
  _Angle = source._Angle;
  _Alpha = source._Alpha;
  Rot = source.Rot;
  _Blend = source._Blend;
  _RGB = source._RGB;
}

void tTHING::Remove() { ThingList().Remove(this); }

void tTHING::Show() { _Visible = 1; }

void tTHING::Hide() { _Visible = 0; }

void tTHING::Fx_UpdateCustom(tTHING_FX&) {}

void tTHING::Fx_Pause(std::string_view kind) {
  const std::string wanted = Upper(kind);
  _EffectList.ForEach([&](const FxPtr& record) {
    if (wanted == "ALL" || record->mode == wanted) record->ToPause();
  });
}

void tTHING::Fx_Resume(std::string_view kind) {
  const std::string wanted = Upper(kind);
  _EffectList.ForEach([&](const FxPtr& record) {
    if (wanted == "ALL" || record->mode == wanted) record->ToResume();
  });
}

void tTHING::Fx_Clear(std::string_view kind) {
  const std::string wanted = Upper(kind);
  if (wanted == "ALL") {
    // Clear drops every record at once and defers slot reclamation if a walk is running.
    _EffectList.Clear();
    return;
  }
  _EffectList.ForEach([&](const FxPtr& record) {
    // Fx_Remove drops the visited record mid-walk. The walk holds it until this visit ends, then
    // goes on.
    if (record->mode == wanted) Fx_Remove(*record);
  });
}

void tTHING::Fx_Remove(const tTHING_FX& record) { _EffectList.Remove(&record); }

FxPtr tTHING::Fx_Get(std::string_view kind) const {
  if (kind.empty()) return nullptr;
  const std::string wanted = Upper(kind);
  // A snapshot is used because ForEach is non-const and this method is const.
  for (const FxPtr& record : _EffectList.Snapshot()) {
    if (record->mode == wanted) return record;
  }
  return nullptr;
}

void tTHING::Fx_Add(const FxPtr& record, int toFront) {
  if (toFront != 0) {
    // Here toFront != 0 puts the record first, the opposite of tLAYER::Attach, where nonzero
    // appends.
    _EffectList.PushFront(record);
  } else {
    _EffectList.PushBack(record);
  }
}

float tTHING::GetDistance(const tTHING& other) const {
  const float dx = other._Xend - _Xend;
  const float dy = other._Yend - _Yend;
  return std::sqrt(dx * dx + dy * dy);
}

double tTHING::GetDistanceTo(int x, int y) const {
  const double dx = x - static_cast<double>(_Xend);
  const double dy = y - static_cast<double>(_Yend);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace vexel
