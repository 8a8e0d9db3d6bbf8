// VexelSprite: an image entity drawn through a deformable grid of quads,
// which its ripple and disturb effects move (CUSTOM effect kinds 3 and 4,
// stepped each frame; the grid keeps its last shape when they end).
// Depends on engine/sprite_class, engine/deform_fx, engine/grid_fx and
// engine/vexel2d. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/effects/deform_fx.h"
#include "engine/effects/grid_fx.h"
#include "engine/images/sprite_class.h"

namespace vexel {

class VexelSprite;
using VexelSpritePtr = std::shared_ptr<VexelSprite>;

class VexelSprite : public tSpriteClass, public LiveCount<VexelSprite> {
 public:
  static constexpr float FXRIPPLE = kGridFxRipple;
  static constexpr float FXDISTURB = kGridFxDisturb;

  // The grid the frame is cut into: 1 x 1 until ToSplit.
  DEFORM_FX splitter;

  // A new sprite in no layer, already in ThingList.
  static VexelSpritePtr New();
  // A new sprite that has run LoadImg with these arguments (and raises its
  // error).
  static VexelSpritePtr Load(const std::string& source, int cellWidth, int cellHeight, int first,
                             int count);

  // A VexelSprite with this one's state, sharing its picture, sheet and
  // frames, its grid of the same size unmoved, first in this one's layer.
  EntityPtr Copy() override;
  // tENTITY::AttachToLayer, returning the sprite.
  VexelSpritePtr AttachToLayer(int number);
  // A fresh grid of that many columns and rows, unmoved.
  VexelSpritePtr ToSplit(int columns, int rows);

  // Start a ripple or a disturbance of splitter, as NewGridFx describes
  // them. Duration and delay in ms (-1: until cleared).
  FxPtr Fx_Ripple(float amplitude, float waves, float speed, int duration, int delay);
  FxPtr Fx_Disturb(float amplitude, float waves, float speed, int duration, int delay);
  // Steps a ripple or disturbance on splitter; other effects are left
  // alone.
  void Fx_UpdateCustom(tTHING_FX& record) override;
  // Draws nothing when the frame number points past the frames.
  void DrawMe() override;
};

}  // namespace vexel
