/*
 * Creates, loads, copies and draws a sprite whose image is drawn through a deformable grid, and
 * animates that grid with ripple and disturb effects. StartGridEffect packs kind, amplitude, waves
 * and speed into a record's a to d fields and hands it to Begin as a CUSTOM effect. Each frame,
 * Fx_UpdateCustom advances the phase kept in the record's f field and reshapes splitter. DrawMe
 * draws over splitter.deform, so the effects show only through it. ToSplit sets the grid size and
 * returns the sprite for chaining.
 */
#include "engine/vexel_sprite.h"

#include <cmath>

#include "engine/global_timer.h"
#include "engine/layer.h"
#include "engine/platform/numbers.h"
#include "engine/vexel2d.h"

namespace vexel {

VexelSpritePtr VexelSprite::New() { return NewThing<VexelSprite>(); }

VexelSpritePtr VexelSprite::Load(const std::string& source, int cellWidth, int cellHeight,
                                 int first, int count) {
  VexelSpritePtr sprite = New();
  sprite->LoadImg(source, cellWidth, cellHeight, first, count);
  return sprite;
}

EntityPtr VexelSprite::Copy() {
  VexelSpritePtr copy = New();
  copy->SetEntity(*this);
  copy->SetSprite(*this);
  // Only the grid size is passed to SetDeform; the source's current deformation is not copied.
  copy->splitter.SetDeform(splitter.deformx, splitter.deformy);
  return copy->AttachToLayer(0);
}

VexelSpritePtr VexelSprite::AttachToLayer(int number) {
  // The cast holds because the object returned is this sprite, which is a VexelSprite.
  return std::static_pointer_cast<VexelSprite>(tENTITY::AttachToLayer(number));
}

VexelSpritePtr VexelSprite::ToSplit(int columns, int rows) {
  splitter.SetDeform(columns, rows);
  return std::static_pointer_cast<VexelSprite>(Self());
}

FxPtr VexelSprite::StartGridEffect(float kind, float amplitude, float waves, float speed,
                                   int duration, int delay) {
  // Field use: a is the kind, b the amplitude, c the waves and d the speed; f, the phase, is never
  // set here and only grows in Fx_UpdateCustom.
  auto record = std::make_shared<tTHING_FX>();
  record->a = kind;
  record->b = amplitude;
  record->c = waves;
  record->d = speed;
  return Begin(record, "CUSTOM", duration, delay);
}

FxPtr VexelSprite::Fx_Ripple(float amplitude, float waves, float speed, int duration, int delay) {
  return StartGridEffect(FXRIPPLE, amplitude, waves, speed, duration, delay);
}

FxPtr VexelSprite::Fx_Disturb(float amplitude, float waves, float speed, int duration,
                              int delay) {
  return StartGridEffect(FXDISTURB, amplitude, waves, speed, duration, delay);
}

void VexelSprite::Fx_UpdateCustom(tTHING_FX& record) {
  // A CUSTOM record of any other kind leaves the grid untouched.
  if (record.a != FXRIPPLE && record.a != FXDISTURB) return;
  // The phase lives in the record, so that it carries on from frame to
  // frame.
  record.f = std::fmod(record.f + TGlobalTimer::DeltaTime * record.d, 1.0f);
  // Example: with f at 0.9 and DeltaTime times speed at 0.3, fmod(1.2, 1) gives a new phase of
  // 0.2.
  if (record.a == FXRIPPLE) {
    splitter.ToRipple(record.b, record.c, record.f);
  } else {
    splitter.ToDisturb(record.b, record.c, record.f);
  }
}

void VexelSprite::DrawMe() {
  platform::Image* image = _Img.get();
  // A sheet's picture has one texture, to which UseImage binds the frame.
  int texture = Trunc(_Frame);
  if (ImageSheet != nullptr) {
    const ImageDataPtr frame = CurrentFrame();
    // A sheet with no current frame draws nothing.
    if (frame == nullptr) return;
    image = ImageSheet->UseImage(frame, 0, 0).get();
    texture = 0;
  }
  if (image == nullptr) return;
  // The early returns above come before EnableCustomPoly, so every enable here is matched by the
  // DisableCustomPoly after the draw.
  Vexel2D::EnableCustomPoly(image);
  Vexel2D::DrawPolyImageGrid(*image, _Xend, _Yend, splitter.deform, texture);
  DisableCustomPoly();
}

}  // namespace vexel
