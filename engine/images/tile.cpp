/*
 * Draws the plain tile as one wrapped quad over its rectangle, using the frame of _Img that
 * ImageFrame picks.
 */
#include "engine/images/tile.h"

#include "engine/drawing/vexel2d_driver.h"

namespace vexel {

TilePtr Tile::New() { return NewThing<Tile>(); }

EntityPtr Tile::Copy() {
  TilePtr copy = New();
  copy->SetEntity(*this);
  copy->SetTile(*this);
  return copy->AttachToLayer(0);
}

TilePtr Tile::AttachToLayer(int number) {
  return std::static_pointer_cast<Tile>(tENTITY::AttachToLayer(number));
}

void Tile::DrawMe() {
  const int frame = ImageFrame();
  if (frame < 0) return;
  // ImageFrame gives -1 when there is no picture, so _Img is non-null here.
  Vexel2D::EnableCustomPoly(_Img.get());
  Vexel2D::DrawImageTile(*_Img, _Xend, _Yend, _TW, _TH, frame);
  DisableCustomPoly();
}

}  // namespace vexel
