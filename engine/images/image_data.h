// TImageData: one named frame of an image sheet. Its place is kept only as
// texture coordinates in the sheet's power-of-two texture; its size in
// pixels is kept as it was asked for, even where the rectangle reaches past
// the picture. Plain data; depends on engine/platform/object.h. Main thread
// only, like the sheets.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/live_count.h"
#include "engine/platform/object.h"

namespace vexel {

class TImageData;
using ImageDataPtr = std::shared_ptr<TImageData>;

class TImageData : public Object, public LiveCount<TImageData> {
 public:
  // Upper case and trimmed; "" for the unnamed frames of fonts.
  std::string Name;
  // Left, top, right, bottom in the power-of-two texture.
  std::array<float, 4> UV{};
  // As defined, not cut at the picture's edge.
  int Width = 0;
  int Height = 0;
  // Empty, or the frame's own handle as fractions of Width and Height.
  std::vector<float> HandleXY;

  // Empties the frame: no name, zero coordinates, no own handle. The size
  // stays.
  void Clear();
  // True when the frame carries a handle of its own (two values).
  bool HasOwnHandle() const { return HandleXY.size() >= 2; }
};

}  // namespace vexel
