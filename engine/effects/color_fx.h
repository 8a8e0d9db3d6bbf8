// COLOR_FX: the colours of one colour fade (COLORFADE, COLORFADE2 and
// RAINBOWFADE effects): where it comes from, where it goes, and the list of
// colours a rainbow visits. Header only; main thread only.
#pragma once

#include <vector>

#include "engine/platform/object.h"
#include "engine/scene/rgb_color.h"

namespace vexel {

class COLOR_FX : public Object {
 public:
  // From, to, and to - from; empty until the fade's first step.
  std::vector<int> rgb1;
  std::vector<int> rgb2;
  std::vector<int> rgbvar;
  // The colours to visit, and the index of the one being approached.
  std::vector<RGBColor> rbw;
  int rbwindex = 0;

  // rgbvar = rgb2 - rgb1, component by component.
  void SetRGBVariation();
  // rgb1 + rgbvar x t per component, truncated toward zero as a whole.
  RGBColor GetRGB(float t) const;
};

}  // namespace vexel
