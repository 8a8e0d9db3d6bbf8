// TSprite: the plain image entity. It draws its current sheet frame as one
// picture at its draw position, around the frame's handle, or, without a
// sheet, a frame of its own picture.
// Depends on engine/sprite_class. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/images/sprite_class.h"

namespace vexel {

class TSprite;
using SpritePtr = std::shared_ptr<TSprite>;

class TSprite : public tSpriteClass, public LiveCount<TSprite> {
 public:
  // A new sprite in no layer, already in ThingList.
  static SpritePtr New();
  // A new sprite that has run LoadImg with these arguments (and raises its
  // error).
  static SpritePtr Load(const std::string& source, int cellWidth, int cellHeight, int first,
                        int count);

  // A TSprite with this one's state, sharing its picture, sheet and
  // frames, first in this one's layer.
  EntityPtr Copy() override;
  // tENTITY::AttachToLayer, returning the sprite.
  SpritePtr AttachToLayer(int number);
  // Draws nothing when the frame number points past the frames.
  void DrawMe() override;
};

}  // namespace vexel
