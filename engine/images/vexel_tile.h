// VexelTile: a tiled image entity drawn tile by tile through a deformable
// grid of one cell per tile, so that its ripple and disturb effects (CUSTOM
// kinds 3 and 4, stepped each frame like a VexelSprite's) move the tile
// borders; the partial last column and row are cut by their tiling flags.
// The world backgrounds and the spark weapon's rays are VexelTiles.
// Depends on engine/tile_class, engine/deform_fx, engine/grid_fx and
// engine/vexel2d. Main thread only.
#pragma once

#include <memory>

#include "engine/effects/deform_fx.h"
#include "engine/effects/grid_fx.h"
#include "engine/images/tile_class.h"

namespace vexel {

class VexelTile;
using VexelTilePtr = std::shared_ptr<VexelTile>;

class VexelTile : public tTileClass, public LiveCount<VexelTile> {
 public:
  static constexpr float FXRIPPLE = kGridFxRipple;
  static constexpr float FXDISTURB = kGridFxDisturb;

  // One cell per tile once ToTile has run; 1 x 1 before. SetTile leaves it
  // as it is, so it may hold fewer cells than the tiling: those tiles draw
  // unmoved.
  DEFORM_FX grid;

  // A new tile without a picture, in no layer, already in ThingList.
  static VexelTilePtr New();

  // A VexelTile with this one's state, sharing its picture, with its
  // rectangle and tiling and an unmoved grid of one cell per tile, first in
  // this one's layer.
  EntityPtr Copy() override;
  // tENTITY::AttachToLayer, returning the tile.
  VexelTilePtr AttachToLayer(int number);
  // tTileClass::ToTile, then a fresh unmoved grid of one cell per tile.
  TileClassPtr ToTile(float w, float h, int relative) override;

  // Start a ripple or a disturbance of grid, as NewGridFx describes them.
  // Duration and delay in ms (-1: until cleared).
  FxPtr Fx_Ripple(float amplitude, float waves, float speed, int duration, int delay);
  FxPtr Fx_Disturb(float amplitude, float waves, float speed, int duration, int delay);
  // Ripples and disturbances move the grid; scrolling and waving go to
  // tTileClass.
  void Fx_UpdateCustom(tTHING_FX& record) override;
  // Draws nothing without a picture or when the frame number points past
  // its frames.
  void DrawMe() override;
};

}  // namespace vexel
