// Motion kinds: MOVE, SNAPMOUSE, SNAPOBJECT, FACEOBJECT, FOLLOWOBJECT,
// ROTATE and WRAPZONE. They move the position (or turn the heading); the
// draw position follows after the walk.
#include <cmath>
#include <memory>

#include "engine/scene/entity.h"
#include "engine/effects/fx_kinds.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/input.h"
#include "engine/platform/numbers.h"
#include "engine/scene/thing.h"

namespace vexel {

namespace {

// The record's target. A removed target still lends its last values to
// this one step, but the record leaves the list; without any target the
// record leaves at once and nothing moves.
EntityPtr Target(tTHING& thing, tTHING_FX& record) {
  // Only the first entry of o is looked at; an entry that is not a tENTITY counts as no target,
  // and so does an empty list.
  EntityPtr target = record.o.empty() ? nullptr : std::dynamic_pointer_cast<tENTITY>(record.o[0]);
  if (!target || target->Removed() != 0) thing.Fx_Remove(record);
  return target;
}

}  // namespace

bool StepMove(tTHING& thing, tTHING_FX& record) {
  const float dt = TGlobalTimer::DeltaTime;
  float dx = record.a * dt;
  float dy = record.b * dt;
  // A nonzero mode turns the velocity by the heading less c; Fx_Move sets c to the heading at
  // start for mode 2, so the path turns only as far as the heading has turned since then.
  if (record.relative != 0) tTHING::GetRelative(dx, dy, tTHING::WrapAngle(thing._Angle - record.c));
  thing._X += dx;
  thing._Y += dy;
  return true;
}

bool StepSnapMouse(tTHING& thing, tTHING_FX& record) {
  thing._X = static_cast<float>(platform::MouseX()) + record.a;
  thing._Y = static_cast<float>(platform::MouseY()) + record.b;
  return true;
}

bool StepSnapObject(tTHING& thing, tTHING_FX& record) {
  const EntityPtr target = Target(thing, record);
  if (!target) return true;
  // The target's draw position from its own last walk, offsets included; bit 1 copies its heading,
  // bit 2 turns the offset by it, bit 4 adds it to this heading.
  thing._X = target->_Xend;
  thing._Y = target->_Yend;
  if (record.relative & 1) thing._Angle = target->_Angle;
  float dx = record.a;
  float dy = record.b;
  if (record.relative & 2) tTHING::GetRelative(dx, dy, target->_Angle);
  thing._X += dx;
  thing._Y += dy;
  if (record.relative & 4) thing._Angle = tTHING::WrapAngle(thing._Angle + target->_Angle);
  return true;
}

bool StepFaceObject(tTHING& thing, tTHING_FX& record) {
  const EntityPtr target = Target(thing, record);
  if (!target) return true;
  // Adding 90 makes a gap of (0, -10) read 0: atan2 gives -90, plus 90.
  float heading =
      static_cast<float>(ATan2Deg(target->_Yend - thing._Yend, target->_Xend - thing._Xend)) + 90.0f;
  if (heading < 0) heading += 360.0f;
  if (record.a == 0) {
    thing.Rot = heading;
  } else {
    // The shorter way round: heading 10 with Rot 350 gives -340, then +20; each step covers dt/a
    // of that gap, so the turn slows as it nears the target.
    float turn = heading - thing.Rot;
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    thing.Rot = tTHING::WrapAngle(thing.Rot + TGlobalTimer::DeltaTime * turn / record.a);
  }
  thing._Angle = thing.Rot;
  return true;
}

bool StepFollowObject(tTHING& thing, tTHING_FX& record) {
  const EntityPtr target = Target(thing, record);
  if (!target) return true;
  const float dt = TGlobalTimer::DeltaTime;
  const float dx = record.b + target->_Xend - thing._Xend;
  const float dy = record.c + target->_Yend - thing._Yend;
  // Without a speed the step moves dt of the gap, as if a were 1; a gap of 100 with a = 0.5 and dt
  // 0.016 moves 3.2.
  if (record.a == 0) {
    thing._X += dt * dx;
    thing._Y += dt * dy;
  } else {
    thing._X += dt * dx / record.a;
    thing._Y += dt * dy / record.a;
  }
  return true;
}

bool StepRotate(tTHING& thing, tTHING_FX& record) {
  record.b = tTHING::WrapAngle(record.b + record.a * TGlobalTimer::DeltaTime);
  thing._Angle = record.b;
  thing.Rot = record.b;
  return true;
}

bool StepWrapZone(tTHING& thing, tTHING_FX& record) {
  // The position folds back into the zone with corner (a, b), width c and height d: X -5 with a 0
  // and c 100 gives fmod -5, then 95.
  float x = std::fmod(thing._X - record.a, record.c);
  if (x < 0) x += record.c;
  float y = std::fmod(thing._Y - record.b, record.d);
  if (y < 0) y += record.d;
  thing._X = x + record.a;
  thing._Y = y + record.b;
  return true;
}

}  // namespace vexel
