/*
 * Field hover and click effects squeeze a field's plain and bright texts, then grow them, and make
 * the bright copy blink. The two differ in the growth's curve and length and in how the blink
 * starts. FX_CursorStars keeps the last star's position in function statics, so every cursor that
 * calls it shares one trail.
 */
#include "game/shell/menu_effects.h"

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "engine/images/shape.h"
#include "game/shell/rand_range.h"
#include "game/shell/text_table.h"

namespace tavik {
namespace {

using vexel::RGBColor;
using vexel::TText;

// Easing curves of the swell: a quick squeeze, then a slow spring.
constexpr int kSqueeze = 3;
constexpr int kSpring = 11;
constexpr int kPop = 5;
constexpr int kForever = -1;
// The options menu's long screen-mode word would crowd its neighbours at
// the usual width.
constexpr float kNarrow = 0.78f;
constexpr float kUsual = 0.9f;

// The squeeze scale, the grown scale, and the curve and duration of the growth.
struct Swell {
  float squeezeX, squeezeY;
  float grownX, grownY;
  int curve, duration;
};

// The growth is queued 100 ms after the 100 ms squeeze, so the text shrinks first and then swells.
void ApplySwell(TText& text, const Swell& swell) {
  text.Fx_ScaleTo(swell.squeezeX, swell.squeezeY, kSqueeze, kSqueeze, 100, 0);
  text.Fx_ScaleTo(swell.grownX, swell.grownY, swell.curve, swell.curve, swell.duration, 100);
}

int Hover(TTextField& field, const Swell& swell) {
  ApplySwell(*field.Text, swell);
  ApplySwell(*field.TextBright, swell);
  // kForever keeps the shimmer going until the field's effects are cleared.
  field.TextBright->Fx_SmoothBlink(0, 0.4f, 1000, kForever, 100);
  return 0;
}

int Click(TTextField& field, const Swell& swell) {
  ApplySwell(*field.Text, swell);
  ApplySwell(*field.TextBright, swell);
  // On click the bright copy first fades to 0.4, and its blink starts 200 ms in, after the fade.
  field.TextBright->Fx_AlphaFade(0.4f, 100, 0);
  field.TextBright->Fx_SmoothBlink(0.4f, 0, 1000, kForever, 200);
  return 0;
}

}  // namespace

int FX_FieldOver(TTextField& field) {
  // FULLSCREEN swells from 0.78 to 1.08 wide instead of 0.9 to 1.2.
  const float s = field.Label == "FULLSCREEN" ? kNarrow : kUsual;
  return Hover(field, {s, 0.9f, s + 0.3f, 1.3f, kSpring, 1000});
}

int FX_EscapeFieldOver(TTextField& field) {
  // YES is compared with its text-table entry, so the tint follows the current language; the plain
  // text fades to the colour over 300 ms while the bright copy takes it at once.
  const RGBColor colour = field.Label == GetText("YES") ? RGBColor{250, 65, 0} : RGBColor{0, 255, 0};
  field.Text->Fx_ColorFade(colour, 300, 0);
  field.TextBright->RGB(colour);
  return Hover(field, {0.9f, 0.9f, 1.2f, 1.3f, kSpring, 1000});
}

int FX_ScoreEntryFieldOver(TTextField& field) {
  // Fields other than OK keep their colour.
  if (field.Label == GetText("OK")) {
    field.Text->Fx_ColorFade({0, 255, 0}, 300, 0);
    field.TextBright->RGB({0, 255, 0});
  }
  return Hover(field, {0.9f, 0.9f, 1.3f, 1.2f, kSpring, 1000});
}

int FX_FieldClick(TTextField& field) {
  const float s = field.Label == "WINDOWED" ? kNarrow : kUsual;
  return Click(field, {s, 0.9f, s + 0.3f, 1.3f, kPop, 500});
}

int FX_ScoreEntryFieldClick(TTextField& field) {
  // The score entry's click squeezes harder, to 0.6 on both axes.
  return Click(field, {0.6f, 0.6f, 1.3f, 1.2f, kPop, 500});
}

int FX_CursorStars(const vexel::EntityPtr& cursor) {
  // Starts at (0, 0), so the first call with the cursor 10 or more pixels from the corner drops a
  // star.
  static float lastX = 0;
  static float lastY = 0;
  const double distance = cursor->GetDistanceTo(vexel::Trunc(lastX), vexel::Trunc(lastY));
  // From (100, 100) to (106, 107) is 9.2 pixels, truncated to 9, so no star yet.
  if (vexel::Trunc(distance) < 10) return 0;
  lastX = cursor->_X;
  lastY = cursor->_Y;
  const std::shared_ptr<vexel::tLAYER> layer = cursor->_Layer.lock();
  vexel::ShapePtr star = vexel::Shape::Load("STAR", 8, 0, 5);
  // A cursor without a layer puts its star on layer 0.
  star->AttachToLayer(layer ? layer->_ID : 0);
  const int r2 = RandRange(0, 10);
  const int r1 = RandRange(0, 10);
  // With r1 7 and r2 4 the star lands at (x + 10, y + 7).
  star->Position(cursor->_X + 3 + r1, cursor->_Y + 3 + r2);
  star->ImageRotation(static_cast<float>(RandRange(360, 1)));
  // The star trails the cursor while it shrinks and fades over 400 ms, then it is removed.
  star->Fx_FollowObject(cursor, 0, 0, 10, kForever, 0);
  star->Fx_ScaleTo(0.1f, 0.1f, 0, 0, 400, 0);
  star->Fx_AlphaFade(0, 400, 0);
  star->Fx_AutoRemove(400);
  return 0;
}

}  // namespace tavik
