// PrivateImageHolder: a scene object that draws from a picture of its own
// instead of a sheet's texture (the tiles). The sheets' ClearAll and
// SetReadyAll find such objects in ThingList and release and upload that
// picture's textures together with the sheets' own, around a display
// change. Header only; main thread only.
#pragma once

#include "engine/platform/display/image.h"

namespace vexel {

class PrivateImageHolder {
 public:
  // The object's own picture; null while it has none.
  virtual platform::Image* PrivateImage() = 0;

 protected:
  ~PrivateImageHolder() = default;
};

}  // namespace vexel
