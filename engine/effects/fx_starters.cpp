// The Fx_ starters of tTHING: each fills one record of its kind.
#include <cmath>
#include <memory>

#include "engine/effects/color_fx.h"
#include "engine/effects/easing_fx.h"
#include "engine/effects/easing_table.h"
#include "engine/scene/entity.h"
#include "engine/platform/error.h"
#include "engine/platform/numbers.h"
#include "engine/platform/random.h"
#include "engine/platform/text.h"
#include "engine/scene/text_object.h"
#include "engine/scene/thing.h"

namespace vexel {

namespace {

FxPtr NewRecord() { return std::make_shared<tTHING_FX>(); }

// Eased kinds step through the easing table at 3600 rows per duration. A
// duration of 0 or less has nothing left to ease: the record starts beyond
// the last row, so its first step lands on the target.
void SetEasedRate(tTHING_FX& record, int duration) {
  if (duration > 0) {
    // A duration of 2000 ms gives 1800 rows a second, so the 3600 rows take 2 seconds.
    record.a = 3600000.0f / static_cast<float>(duration);
  } else {
    record.a = 0;
    record.f = static_cast<float>(kEasingRows);
  }
}

std::shared_ptr<EASING_FX> NewEasing(float x2, float y2, int ex, int ey) {
  auto ease = std::make_shared<EASING_FX>();
  ease->x2 = x2;
  ease->y2 = y2;
  ease->ex = ex;
  ease->ey = ey;
  return ease;
}

// The record of an eased kind: easing toward (x2, y2) along the curves ex,
// ey over the duration.
FxPtr NewEasedRecord(float x2, float y2, int ex, int ey, int duration) {
  auto record = NewRecord();
  // The target and curves ride in o[0] as an EASING_FX.
  record->o = {NewEasing(x2, y2, ex, ey)};
  SetEasedRate(*record, duration);
  return record;
}

std::shared_ptr<COLOR_FX> NewColorFade(std::vector<RGBColor> colours) {
  auto fade = std::make_shared<COLOR_FX>();
  fade->rbw = std::move(colours);
  fade->rbwindex = 0;
  return fade;
}

}  // namespace

// Every starter ends here: the kind name picks the step the walk calls each frame, start and stop
// come from the record's SetStart and SetStop, and the record goes on the effect list; it is
// returned so a caller can still change it.
FxPtr tTHING::Begin(const FxPtr& record, const char* kind, int duration, int delay, int toFront) {
  record->mode = kind;
  record->start = record->SetStart(delay);
  record->stop = record->SetStop(duration);
  Fx_Add(record, toFront);
  return record;
}

FxPtr tTHING::Fx_Animation(std::string_view animationMode, float speed, int duration, int delay) {
  const std::string name = Upper(animationMode);
  auto record = NewRecord();
  // a is the case number StepAnimation switches on; the mode fixes the sign of the speed, so
  // REVERSE counts down whatever sign is passed. An unknown name throws before anything is added.
  if (name == "NORMAL") {
    record->a = 1;
    record->b = std::fabs(speed);
  } else if (name == "REVERSE") {
    record->a = 2;
    record->b = -std::fabs(speed);
  } else if (name == "PINGPONG") {
    record->a = 3;
    record->b = std::fabs(speed);
  } else {
    throw Error("unknown animation mode");
  }
  return Begin(record, "ANIMATION", duration, delay);
}

FxPtr tTHING::Fx_WrapZone(int x, int y, int width, int height, int duration, int delay) {
  auto record = NewRecord();
  // c and d are the divisors StepWrapZone folds the position by.
  record->a = static_cast<float>(x);
  record->b = static_cast<float>(y);
  record->c = static_cast<float>(width);
  record->d = static_cast<float>(height);
  return Begin(record, "WRAPZONE", duration, delay);
}

FxPtr tTHING::Fx_Move(float vx, float vy, int moveMode, int duration, int delay) {
  auto record = NewRecord();
  record->a = vx;
  record->b = vy;
  record->relative = moveMode;
  // Mode 2 keeps the heading at start in c for StepMove to measure turns against.
  if (moveMode == 2) record->c = _Angle;
  return Begin(record, "MOVE", duration, delay);
}

FxPtr tTHING::Fx_SnapMouse(float dx, float dy, int duration, int delay) {
  auto record = NewRecord();
  record->a = dx;
  record->b = dy;
  return Begin(record, "SNAPMOUSE", duration, delay);
}

FxPtr tTHING::Fx_SnapObject(const EntityPtr& target, float dx, float dy, int flags, int duration,
                            int delay) {
  auto record = NewRecord();
  // The target is held only in o[0]; the record leaves the list once the target is removed.
  record->o = {target};
  record->a = dx;
  record->b = dy;
  record->relative = flags;
  return Begin(record, "SNAPOBJECT", duration, delay);
}

FxPtr tTHING::Fx_FaceObject(const EntityPtr& target, int speed, int duration, int delay) {
  auto record = NewRecord();
  record->o = {target};
  // Speed 5 gives a = 0.5, so each step turns dt/0.5 of the gap; speed 0 faces the target at once.
  record->a = 100.0f * static_cast<float>(speed) / 1000.0f;
  return Begin(record, "FACEOBJECT", duration, delay);
}

FxPtr tTHING::Fx_FollowObject(const EntityPtr& target, float dx, float dy, int speed, int duration,
                              int delay) {
  auto record = NewRecord();
  record->o = {target};
  // Same scale as FACEOBJECT; speed 0 leaves a at 0, which StepFollowObject treats as 1.
  record->a = 100.0f * static_cast<float>(speed) / 1000.0f;
  record->b = dx;
  record->c = dy;
  return Begin(record, "FOLLOWOBJECT", duration, delay);
}

FxPtr tTHING::Fx_Orbit(float radius, float speed, int preset, int startAngle, int duration, int delay) {
  auto record = NewRecord();
  record->a = speed;
  // -450 % 360 is -90 and its absolute value 90, so the start lands in 0 to 359.
  record->b = static_cast<float>(std::abs(startAngle % 360));
  // Stored negative: StepOrbit writes the table values times c.
  record->c = -std::fabs(radius);
  record->d = static_cast<float>(preset);
  return Begin(record, "ORBIT", duration, delay);
}

FxPtr tTHING::Fx_Rumble(float amplitude, int duration, int delay) {
  auto record = NewRecord();
  // The amplitude falls to 0 over the duration; with no duration left it is
  // already gone.
  if (duration > 0) {
    // Whole units lost per second: 20 over 500 ms gives 40; 3 over 2000 ms gives 1.5, cut to 1, so
    // 1 is still left when it stops.
    record->a = static_cast<float>(Trunc(1000.0 * amplitude / duration));
    record->c = std::fabs(amplitude);
  }
  return Begin(record, "RUMBLE", duration, delay);
}

FxPtr tTHING::Fx_Shake(float amplitude, float speed, int duration, int delay) {
  auto record = NewRecord();
  record->a = speed;
  // A random first heading; StepShake picks a new one when the offset leaves its bound.
  record->b = static_cast<float>(platform::Rand(1, 360));
  record->c = std::fabs(amplitude);
  return Begin(record, "SHAKE", duration, delay);
}

FxPtr tTHING::Fx_Wave(float amplitudeX, float frequencyX, float amplitudeY, float frequencyY, int relative,
                      int duration, int delay) {
  auto record = NewRecord();
  record->a = amplitudeX;
  // Frequencies are in turns a second: StepWave adds dt times them to phases kept below 1.
  record->b = frequencyX;
  record->c = amplitudeY;
  record->d = frequencyY;
  record->relative = relative;
  return Begin(record, "WAVE", duration, delay);
}

FxPtr tTHING::Fx_Rotate(float speed, int duration, int delay) {
  auto record = NewRecord();
  record->a = speed;
  // The turn starts from the current heading.
  record->b = _Angle;
  return Begin(record, "ROTATE", duration, delay);
}

FxPtr tTHING::Fx_Scale(float x1, float y1, float x2, float y2, float halfPeriod, int duration, int delay) {
  auto record = NewRecord();
  record->a = x1;
  record->b = y1;
  // Start and span: StepScale sets a + c * v with v from 0 to 1, so x runs from x1 to x2; a
  // halfPeriod of 500 ms gives e = 0.5 s each way.
  record->c = x2 - x1;
  record->d = y2 - y1;
  record->e = halfPeriod / 1000.0f;
  return Begin(record, "SCALE", duration, delay);
}

FxPtr tTHING::Fx_Blink(int shown, int hidden, int duration, int delay) {
  auto record = NewRecord();
  // Milliseconds to the seconds StepBlink counts in.
  record->a = static_cast<float>(shown) / 1000.0f;
  record->b = static_cast<float>(hidden) / 1000.0f;
  return Begin(record, "BLINK", duration, delay);
}

FxPtr tTHING::Fx_SmoothBlink(float alpha1, float alpha2, float halfPeriod, int duration, int delay) {
  auto record = NewRecord();
  record->a = alpha1;
  // Start and span, as in Fx_Scale.
  record->b = alpha2 - alpha1;
  record->e = halfPeriod / 1000.0f;
  return Begin(record, "SMOOTHBLINK", duration, delay);
}

FxPtr tTHING::Fx_AlphaFade(float target, int duration, int delay) {
  auto record = NewRecord();
  // -255 marks the alpha and rate the first step has yet to take.
  record->a = -255;
  record->b = target;
  record->c = -255;
  record->e = static_cast<float>(duration) / 1000.0f;
  return Begin(record, "ALPHAFADE", duration, delay);
}

FxPtr tTHING::Fx_ColorFade(const RGBColor& colour, int duration, int delay) {
  auto record = NewRecord();
  // A one-colour list, starting at its first entry.
  record->o = {NewColorFade({colour})};
  record->e = static_cast<float>(duration) / 1000.0f;
  return Begin(record, "COLORFADE", duration, delay);
}

FxPtr tTHING::Fx_ColorFade2(const RGBColor& colour, int duration, int delay) {
  // The record is already on the list; the walk looks its step up by mode each frame, so the new
  // name holds from its first step.
  auto record = Fx_ColorFade(colour, duration, delay);
  record->mode = "COLORFADE2";
  return record;
}

FxPtr tTHING::Fx_ChangeBlend(int blend, int delay) {
  auto record = NewRecord();
  // The blend number StepChangeBlend sets on each step.
  record->a = static_cast<float>(blend);
  return Begin(record, "CHANGEBLEND", 0, delay);
}

FxPtr tTHING::Fx_RainbowFade(const std::vector<RGBColor>& colours, float period, int duration, int delay) {
  auto record = NewRecord();
  record->o = {NewColorFade(colours)};
  record->e = period / 1000.0f;
  return Begin(record, "RAINBOWFADE", duration, delay);
}

FxPtr tTHING::Fx_MoveTo(float x, float y, int curveX, int curveY, int duration, int delay) {
  return Begin(NewEasedRecord(x, y, curveX, curveY, duration), "MOVETO", duration, delay);
}

FxPtr tTHING::Fx_ScaleTo(float scaleX, float scaleY, int curveX, int curveY, int duration, int delay) {
  return Begin(NewEasedRecord(scaleX, scaleY, curveX, curveY, duration), "SCALETO", duration,
               delay);
}

FxPtr tTHING::Fx_RotateTo(float angle, int relative, int curve, int duration, int delay) {
  // Only x2 and ex carry the angle; the second curve is 0.
  auto record = NewEasedRecord(angle, 0, curve, 0, duration);
  record->relative = relative;
  return Begin(record, "ROTATETO", duration, delay);
}

FxPtr tTHING::Fx_TurnTo(float angle, int relative, int curve, int duration, int delay) {
  auto record = NewEasedRecord(angle, 0, curve, 0, duration);
  record->relative = relative;
  return Begin(record, "TURNTO", duration, delay);
}

FxPtr tTHING::Fx_OffsetTo(float factor, int curve, int duration, int delay) {
  return Begin(NewEasedRecord(factor, 0, curve, 0, duration), "OFFSETTO", duration, delay);
}

FxPtr tTHING::Fx_AutoRemove(int delay) {
  auto record = NewRecord();
  // 0 to 3 are the cases of StepAutoAction: remove, show, hide, resume.
  record->a = 0;
  // Passed to Fx_Add with toFront 1, as AUTORESUME is; AUTOSHOW and AUTOHIDE take Begin's default.
  return Begin(record, "AUTOREMOVE", 0, delay, 1);
}

FxPtr tTHING::Fx_AutoShow(int delay) {
  auto record = NewRecord();
  record->a = 1;
  return Begin(record, "AUTOSHOW", 0, delay);
}

FxPtr tTHING::Fx_AutoHide(int delay) {
  auto record = NewRecord();
  record->a = 2;
  return Begin(record, "AUTOHIDE", 0, delay);
}

FxPtr tTHING::Fx_AutoResume(int delay, std::string_view kind) {
  auto record = NewRecord();
  record->a = 3;
  // The kind name rides as a TextObject in o[0]; StepAutoAction hands its text to Fx_Resume.
  record->o = {std::make_shared<TextObject>(std::string(kind))};
  return Begin(record, "AUTORESUME", 0, delay, 1);
}

}  // namespace vexel
