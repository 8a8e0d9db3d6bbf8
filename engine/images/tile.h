// Tile: the plain tiled image entity: its picture repeated over the
// rectangle centred on its draw position as one quad whose texture wraps.
// Depends on engine/tile_class and engine/vexel2d. Main thread only.
#pragma once

#include <memory>

#include "engine/images/tile_class.h"

namespace vexel {

class Tile;
using TilePtr = std::shared_ptr<Tile>;

class Tile : public tTileClass, public LiveCount<Tile> {
 public:
  // A new tile without a picture, in no layer, already in ThingList.
  static TilePtr New();

  // A Tile with this one's state, sharing its picture, with its rectangle
  // and tiling, first in this one's layer.
  EntityPtr Copy() override;
  // tENTITY::AttachToLayer, returning the tile.
  TilePtr AttachToLayer(int number);
  // Draws nothing without a picture or when the frame number points past
  // its frames.
  void DrawMe() override;
};

}  // namespace vexel
