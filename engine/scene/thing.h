// tTHING: the base of every scene object (layers, entities, sprites, tiles,
// shapes, texts). It carries the visual state the drawables read and a list
// of running timed effects, which its Fx_ starters create and Fx_UpdateAll
// steps once per frame. Every scene object is made through NewThing, which
// appends it to ThingList, the engine-wide list in creation order that the
// frame walks; it leaves that list only through Remove.
// Depends on engine/ordered_list, engine/thing_fx, engine/trig_tables,
// engine/global_timer. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/live_count.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "engine/scene/rgb_color.h"
#include "engine/scene/thing_fx.h"

namespace vexel {

class tTHING;
class tENTITY;
using ThingPtr = std::shared_ptr<tTHING>;
using EntityPtr = std::shared_ptr<tENTITY>;

// Every live scene object, in creation order.
OrderedList<tTHING>& ThingList();

class tTHING : public Object, public std::enable_shared_from_this<tTHING>, public LiveCount<tTHING> {
 public:
  tTHING() = default;
  tTHING(const tTHING&) = delete;
  tTHING& operator=(const tTHING&) = delete;

  // A plain scene object, already in ThingList.
  static ThingPtr New();

  // Running effects; list order is stepping order.
  OrderedList<tTHING_FX> _EffectList;
  // Blend mode 1 to 7.
  int _Blend = 3;
  int _Visible = 1;
  // Animation frame; drawing truncates it.
  float _Frame = 0;
  int _FrameCount = 1;
  RGBColor _RGB{255, 255, 255};
  float _Alpha = 1;
  // Offset from the position, moved by shake, rumble, wave and orbit.
  float _OffsetX = 0;
  float _OffsetY = 0;
  float _X = 0;
  float _Y = 0;
  // Draw position: position plus offset.
  float _Xend = 0;
  float _Yend = 0;
  float _ScaleX = 1;
  float _ScaleY = 1;
  // Heading in degrees, used by relative movement.
  float _Angle = 0;
  // Image rotation in degrees.
  float Rot = 0;

  // Rotates (x, y) by the angle in degrees through the engine's tables.
  static void GetRelative(float& x, float& y, float angle);
  // The angle brought into 0 to 360.
  static float WrapAngle(float angle);

  // Copies the visual state of the source; its effects are not copied.
  void SetThing(const tTHING& source);
  virtual void SetUV() {}
  // Drawable types draw themselves; a plain object draws nothing.
  virtual void Draw() {}
  // Takes the object out of ThingList. Removing twice is harmless.
  virtual void Remove();
  virtual void Show();
  virtual void Hide();
  // Answers a CUSTOM effect; only deformable images do.
  virtual void Fx_UpdateCustom(tTHING_FX& record);

  // The per-frame step of every due effect, then the draw position.
  // Throws vexel::Error "unknown effect" for a record of no known kind.
  void Fx_UpdateAll();
  // The kind is upper-cased; "ALL" takes every record.
  virtual void Fx_Pause(std::string_view kind);
  virtual void Fx_Resume(std::string_view kind);
  virtual void Fx_Clear(std::string_view kind);
  void Fx_Remove(const tTHING_FX& record);
  // The first record of the kind (upper-cased), null for an empty text or
  // when there is none.
  FxPtr Fx_Get(std::string_view kind) const;
  // toFront != 0 puts the record first, else last.
  virtual void Fx_Add(const FxPtr& record, int toFront);

  // The starters. Each makes a record of its kind, starting at the engine
  // time + delay and stopping duration ms later (-1: never), adds it and
  // returns it. Rates are per second; times and durations are ms.
  FxPtr Fx_Animation(std::string_view animationMode, float speed, int duration, int delay);
  FxPtr Fx_WrapZone(int x, int y, int width, int height, int duration, int delay);
  FxPtr Fx_Move(float vx, float vy, int moveMode, int duration, int delay);
  FxPtr Fx_SnapMouse(float dx, float dy, int duration, int delay);
  FxPtr Fx_SnapObject(const EntityPtr& target, float dx, float dy, int flags, int duration, int delay);
  FxPtr Fx_FaceObject(const EntityPtr& target, int speed, int duration, int delay);
  FxPtr Fx_FollowObject(const EntityPtr& target, float dx, float dy, int speed, int duration, int delay);
  FxPtr Fx_Orbit(float radius, float speed, int preset, int startAngle, int duration, int delay);
  FxPtr Fx_Rumble(float amplitude, int duration, int delay);
  FxPtr Fx_Shake(float amplitude, float speed, int duration, int delay);
  FxPtr Fx_Wave(float amplitudeX, float frequencyX, float amplitudeY, float frequencyY, int relative,
                int duration, int delay);
  FxPtr Fx_Rotate(float speed, int duration, int delay);
  FxPtr Fx_Scale(float x1, float y1, float x2, float y2, float halfPeriod, int duration, int delay);
  FxPtr Fx_Blink(int shown, int hidden, int duration, int delay);
  FxPtr Fx_SmoothBlink(float alpha1, float alpha2, float halfPeriod, int duration, int delay);
  FxPtr Fx_AlphaFade(float target, int duration, int delay);
  FxPtr Fx_ColorFade(const RGBColor& colour, int duration, int delay);
  FxPtr Fx_ColorFade2(const RGBColor& colour, int duration, int delay);
  FxPtr Fx_ChangeBlend(int blend, int delay);
  FxPtr Fx_RainbowFade(const std::vector<RGBColor>& colours, float period, int duration, int delay);
  FxPtr Fx_MoveTo(float x, float y, int curveX, int curveY, int duration, int delay);
  FxPtr Fx_ScaleTo(float scaleX, float scaleY, int curveX, int curveY, int duration, int delay);
  FxPtr Fx_RotateTo(float angle, int relative, int curve, int duration, int delay);
  FxPtr Fx_TurnTo(float angle, int relative, int curve, int duration, int delay);
  FxPtr Fx_OffsetTo(float factor, int curve, int duration, int delay);
  FxPtr Fx_AutoRemove(int delay);
  FxPtr Fx_AutoShow(int delay);
  FxPtr Fx_AutoHide(int delay);
  FxPtr Fx_AutoResume(int delay, std::string_view kind);

  // Distance between the draw positions.
  float GetDistance(const tTHING& other) const;
  double GetDistanceTo(int x, int y) const;

 protected:
  // Finishes a starter: kind, start, stop, then adds the record.
  FxPtr Begin(const FxPtr& record, const char* kind, int duration, int delay, int toFront = 0);
};

// Makes a scene object of type T and appends it to ThingList, as every new
// scene object is.
template <class T, class... Args>
std::shared_ptr<T> NewThing(Args&&... args) {
  auto thing = std::make_shared<T>(std::forward<Args>(args)...);
  ThingList().PushBack(thing);
  return thing;
}

}  // namespace vexel
