/*
 * Builds and draws VexelSprites: the frame is drawn as a grid of quads held in splitter. On every
 * CUSTOM update, StepGridFx reshapes that grid for ripple and disturb records. DrawMe picks either
 * a sheet frame or a frame of _Img and hands it, together with the grid, to DrawPolyImageGrid.
 */
#include "engine/images/vexel_sprite.h"

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "engine/drawing/vexel2d.h"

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
  // Only the grid's size is taken, so the copy starts unmoved even while this sprite's grid is
  // rippling.
  copy->splitter.SetDeform(splitter.deformx, splitter.deformy);
  return copy->AttachToLayer(0);
}

VexelSpritePtr VexelSprite::AttachToLayer(int number) {
  return std::static_pointer_cast<VexelSprite>(tENTITY::AttachToLayer(number));
}

VexelSpritePtr VexelSprite::ToSplit(int columns, int rows) {
  splitter.SetDeform(columns, rows);
  return std::static_pointer_cast<VexelSprite>(Self());
}

FxPtr VexelSprite::Fx_Ripple(float amplitude, float waves, float speed, int duration, int delay) {
  return Begin(NewGridFx(FXRIPPLE, amplitude, waves, speed), "CUSTOM", duration, delay);
}

FxPtr VexelSprite::Fx_Disturb(float amplitude, float waves, float speed, int duration,
                              int delay) {
  return Begin(NewGridFx(FXDISTURB, amplitude, waves, speed), "CUSTOM", duration, delay);
}

void VexelSprite::Fx_UpdateCustom(tTHING_FX& record) { StepGridFx(record, splitter); }

void VexelSprite::DrawMe() {
  platform::Image* image = _Img.get();
  // A sheet's picture has one texture, to which UseImage binds the frame.
  int texture = Trunc(_Frame);
  // Without a sheet, texture stays the frame number and selects a frame of _Img.
  if (ImageSheet != nullptr) {
    const ImageDataPtr frame = CurrentFrame();
    if (frame == nullptr) return;
    image = ImageSheet->UseImage(frame, 0, 0).get();
    texture = 0;
  }
  // Null when there is no sheet and no picture was loaded.
  if (image == nullptr) return;
  Vexel2D::EnableCustomPoly(image);
  Vexel2D::DrawPolyImageGrid(*image, _Xend, _Yend, splitter.deform, texture);
  DisableCustomPoly();
}

}  // namespace vexel
