// Eased kinds: MOVETO, SCALETO, OFFSETTO, ROTATETO and TURNTO. Each steps
// through the easing table at a rows per second, from what the object has
// at the first step to the target.
#include <memory>

#include "engine/effects/easing_fx.h"
#include "engine/effects/fx_kinds.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/numbers.h"
#include "engine/scene/thing.h"

namespace vexel {

namespace {

std::shared_ptr<EASING_FX> Easing(tTHING_FX& record) {
  return record.o.empty() ? nullptr : std::dynamic_pointer_cast<EASING_FX>(record.o[0]);
}

// The next row, with the record's f kept.
int NextRow(tTHING_FX& record) {
  record.f += TGlobalTimer::DeltaTime * record.a;
  return Trunc(record.f);
}

// The first step of a turn: from the angle now, either by x2 degrees or,
// the short way round, to one degree beyond the angle x2.
void BeginTurn(EASING_FX& ease, const tTHING_FX& record, float angle) {
  ease.defined = 1;
  ease.x1 = tTHING::WrapAngle(angle);
  if (record.relative != 0) {
    ease.x2 = angle + ease.x2;
  } else {
    float d = tTHING::WrapAngle(ease.x2) - angle;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    const float overshoot = d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
    ease.x2 = angle + d + overshoot;
  }
  ease.SetPosVariation();
}

}  // namespace

bool StepMoveTo(tTHING& thing, tTHING_FX& record) {
  const auto ease = Easing(record);
  if (!ease) return true;
  if (ease->defined == 0) {
    ease->defined = 1;
    ease->x1 = thing._X;
    ease->y1 = thing._Y;
    ease->SetPosVariation();
  }
  ease->GetPos(thing._X, thing._Y, NextRow(record));
  return true;
}

bool StepScaleTo(tTHING& thing, tTHING_FX& record) {
  const auto ease = Easing(record);
  if (!ease) return true;
  if (ease->defined == 0) {
    ease->defined = 1;
    ease->x1 = thing._ScaleX;
    ease->y1 = thing._ScaleY;
    ease->SetPosVariation();
  }
  ease->GetPos(thing._ScaleX, thing._ScaleY, NextRow(record));
  return true;
}

bool StepOffsetTo(tTHING& thing, tTHING_FX& record) {
  const auto ease = Easing(record);
  if (!ease) return true;
  if (ease->defined == 0) {
    ease->defined = 1;
    ease->x1 = 1;
    ease->SetPosVariation();
  }
  // The factor compounds: each frame multiplies the offset again.
  float mx = 0;
  float my = 0;
  ease->GetPos(mx, my, NextRow(record));
  thing._OffsetX *= mx;
  thing._OffsetY *= my;
  return true;
}

bool StepRotateTo(tTHING& thing, tTHING_FX& record) {
  const auto ease = Easing(record);
  if (!ease) return true;
  if (ease->defined == 0) BeginTurn(*ease, record, thing._Angle);
  float mx = 0;
  float my = 0;
  ease->GetPos(mx, my, NextRow(record));
  thing._Angle = tTHING::WrapAngle(mx);
  return true;
}

bool StepTurnTo(tTHING& thing, tTHING_FX& record) {
  const auto ease = Easing(record);
  if (!ease) return true;
  if (ease->defined == 0) BeginTurn(*ease, record, thing.Rot);
  float mx = 0;
  float my = 0;
  ease->GetPos(mx, my, NextRow(record));
  thing.Rot = tTHING::WrapAngle(mx);
  return true;
}

}  // namespace vexel
