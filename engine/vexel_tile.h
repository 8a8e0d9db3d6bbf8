// VexelTile: a tiled image entity drawn tile by tile through a deformable
// grid of one cell per tile, so that its ripple and disturb effects (CUSTOM
// kinds 3 and 4, stepped each frame like a VexelSprite's) move the tile
// borders; the partial last column and row are cut by their tiling flags.
// The world backgrounds and the spark weapon's rays are VexelTiles.
// Depends on engine/tile_class, engine/deform_fx, engine/global_timer and
// engine/vexel2d. Main thread only.
#pragma once

#include <memory>

#include "engine/deform_fx.h"
#include "engine/tile_class.h"

namespace vexel {

class VexelTile;
using VexelTilePtr = std::shared_ptr<VexelTile>;

class VexelTile : public tTileClass, public LiveCount<VexelTile> {
 public:
  static constexpr float FXRIPPLE = 3;
  static constexpr float FXDISTURB = 4;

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

  // Starts a ripple: the column borders move up and down along a sine of
  // waves whole waves across the grid, its phase advancing speed turns a
  // second. Duration and delay in ms (-1: until cleared).
  FxPtr Fx_Ripple(float amplitude, float waves, float speed, int duration, int delay);
  // Starts a disturbance: every grid point circles with radius amplitude,
  // neighbours waves turns apart, the phase advancing speed turns a second.
  FxPtr Fx_Disturb(float amplitude, float waves, float speed, int duration, int delay);
  // Ripples and disturbances move the grid; scrolling and waving go to
  // tTileClass.
  void Fx_UpdateCustom(tTHING_FX& record) override;
  // Draws nothing without a picture or when the frame number points past
  // its frames.
  void DrawMe() override;

 private:
  FxPtr StartGridEffect(float kind, float amplitude, float waves, float speed, int duration,
                        int delay);
};

}  // namespace vexel
