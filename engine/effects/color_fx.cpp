/*
 * Arithmetic for COLOR_FX. Component reads any missing component as 0, so short or empty colour
 * lists never index past their end.
 */
#include "engine/effects/color_fx.h"

#include "engine/platform/numbers.h"

namespace vexel {

namespace {

int Component(const std::vector<int>& colour, int k) {
  return k < static_cast<int>(colour.size()) ? colour[k] : 0;
}

}  // namespace

void COLOR_FX::SetRGBVariation() {
  rgbvar.assign(3, 0);
  for (int k = 0; k < 3; ++k) rgbvar[k] = Component(rgb2, k) - Component(rgb1, k);
}

RGBColor COLOR_FX::GetRGB(float t) const {
  RGBColor colour{};
  for (int k = 0; k < 3; ++k) {
    // For example, rgb1 200, rgbvar -100 and t 0.25 give 175.
    colour[k] = Trunc(static_cast<float>(Component(rgb1, k)) + static_cast<float>(Component(rgbvar, k)) * t);
  }
  return colour;
}

}  // namespace vexel
