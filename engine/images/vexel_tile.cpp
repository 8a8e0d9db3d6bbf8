/*
 * Builds and draws VexelTiles, whose grid gets one cell per tile whenever the tiling is made, so
 * ripple and disturb records move the tile borders. DrawMe passes the grid, the tiling flags and
 * the partial sizes to DrawPolyImageTile, which cuts the last column and row.
 */
#include "engine/images/vexel_tile.h"

#include "engine/drawing/vexel2d_driver.h"

namespace vexel {

VexelTilePtr VexelTile::New() { return NewThing<VexelTile>(); }

EntityPtr VexelTile::Copy() {
  VexelTilePtr copy = New();
  copy->SetEntity(*this);
  copy->SetTile(*this);
  const std::size_t columns = _Tiling.empty() ? 0 : _Tiling.front().size();
  // The grid is sized from the tiling just copied, with the column count taken from its first row.
  copy->grid.SetDeform(static_cast<int>(columns), static_cast<int>(_Tiling.size()));
  return copy->AttachToLayer(0);
}

VexelTilePtr VexelTile::AttachToLayer(int number) {
  return std::static_pointer_cast<VexelTile>(tENTITY::AttachToLayer(number));
}

TileClassPtr VexelTile::ToTile(float w, float h, int relative) {
  int columns = 0;
  int rows = 0;
  MakeTiling(w, h, relative, columns, rows);
  grid.SetDeform(columns, rows);
  return std::static_pointer_cast<tTileClass>(Self());
}

FxPtr VexelTile::Fx_Ripple(float amplitude, float waves, float speed, int duration, int delay) {
  return Begin(NewGridFx(FXRIPPLE, amplitude, waves, speed), "CUSTOM", duration, delay);
}

FxPtr VexelTile::Fx_Disturb(float amplitude, float waves, float speed, int duration, int delay) {
  return Begin(NewGridFx(FXDISTURB, amplitude, waves, speed), "CUSTOM", duration, delay);
}

void VexelTile::Fx_UpdateCustom(tTHING_FX& record) {
  // StepGridFx returns false for kinds other than ripple and disturb, and those fall through to
  // scrolling and waving.
  if (!StepGridFx(record, grid)) tTileClass::Fx_UpdateCustom(record);
}

void VexelTile::DrawMe() {
  const int frame = ImageFrame();
  if (frame < 0) return;
  Vexel2D::EnableCustomPoly(_Img.get());
  Vexel2D::DrawPolyImageTile(*_Img, _Xend, _Yend, _TW, _TH, grid.deform, _Tiling, _TX, _TY,
                             frame);
  DisableCustomPoly();
}

}  // namespace vexel
