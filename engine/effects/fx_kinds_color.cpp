// Colour kinds: COLORFADE and COLORFADE2 (to one colour) and RAINBOWFADE
// (through a list of colours, one per period, round and round).
#include <cmath>
#include <memory>

#include "engine/effects/color_fx.h"
#include "engine/effects/fx_kinds.h"
#include "engine/scene/global_timer.h"
#include "engine/scene/thing.h"

namespace vexel {

namespace {

RGBColor AsColor(const std::vector<int>& colour) {
  RGBColor result{};
  for (int k = 0; k < 3 && k < static_cast<int>(colour.size()); ++k) result[k] = colour[k];
  return result;
}

std::vector<int> AsArray(const RGBColor& colour) { return {colour.begin(), colour.end()}; }

}  // namespace

bool StepColorFade(tTHING& thing, tTHING_FX& record) {
  const auto fade = record.o.empty() ? nullptr : std::dynamic_pointer_cast<COLOR_FX>(record.o[0]);
  // A fade with no colour to go to has nothing to do.
  if (!fade || fade->rbw.empty()) return true;
  const int count = static_cast<int>(fade->rbw.size());
  if (fade->rbwindex < 0 || fade->rbwindex >= count) fade->rbwindex = 0;
  if (fade->rgb1.empty()) {
    fade->rgb1 = AsArray(thing._RGB);
    fade->rgb2 = AsArray(fade->rbw[fade->rbwindex]);
    fade->SetRGBVariation();
  }
  // A fade without a duration arrives at once.
  record.f = record.e > 0 ? record.f + TGlobalTimer::DeltaTime / record.e : 1.0f;
  if (record.f < 1) {
    thing._RGB = fade->GetRGB(record.f);
  } else if (record.mode == "RAINBOWFADE") {
    record.f = std::fmod(record.f, 1.0f);
    fade->rbwindex = (fade->rbwindex + 1) % count;
    fade->rgb1 = fade->rgb2;
    fade->rgb2 = AsArray(fade->rbw[fade->rbwindex]);
    fade->SetRGBVariation();
    thing._RGB = fade->GetRGB(record.f);
  } else {
    thing._RGB = AsColor(fade->rgb2);
  }
  return true;
}

}  // namespace vexel
