/*
 * Creates, copies and draws sprites. When there is a sheet, DrawMe takes the current frame, binds
 * it with UseImage, passes the picture's frame 0 to Validate and draws the frame around its
 * handle. Without a sheet, it draws frame Trunc(_Frame) of the sprite's own image, if it has one.
 */
#include "engine/images/sprite.h"

#include "engine/scene/layer.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/numbers.h"
#include "engine/drawing/vexel2d.h"

namespace vexel {

SpritePtr TSprite::New() { return NewThing<TSprite>(); }

SpritePtr TSprite::Load(const std::string& source, int cellWidth, int cellHeight, int first,
                        int count) {
  SpritePtr sprite = New();
  sprite->LoadImg(source, cellWidth, cellHeight, first, count);
  return sprite;
}

EntityPtr TSprite::Copy() {
  SpritePtr copy = New();
  copy->SetEntity(*this);
  // SetSprite copies the sprite's own state after SetEntity has copied the entity state.
  copy->SetSprite(*this);
  return copy->AttachToLayer(0);
}

SpritePtr TSprite::AttachToLayer(int number) {
  return std::static_pointer_cast<TSprite>(tENTITY::AttachToLayer(number));
}

void TSprite::DrawMe() {
  if (ImageSheet == nullptr) {
    if (_Img != nullptr) platform::DrawImage(*_Img, _Xend, _Yend, Trunc(_Frame));
    return;
  }
  const ImageDataPtr frame = CurrentFrame();
  if (frame == nullptr) return;
  const platform::ImagePtr& image = ImageSheet->UseImage(frame, 0, 0);
  // UseImage returns null when the sheet has no picture, so an emptied sheet draws nothing and
  // does not fall back to _Img.
  if (image == nullptr) return;
  Validate(image->Frame(0));
  ImageSheet->DrawSubImage(*frame, _Xend, _Yend);
}

}  // namespace vexel
