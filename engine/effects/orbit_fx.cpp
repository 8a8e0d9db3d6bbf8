/*
 * Builds the ten orbit curves once, on the first call to Built, into a function-local static that
 * ORBIT_FX's constructor and both table getters share, so whichever of them runs first builds the
 * tables.
 */
#include "engine/effects/orbit_fx.h"

#include <cmath>

#include "engine/platform/numbers.h"

namespace vexel {

namespace {

struct Preset {
  float m, e1, e2, e3, a, b;
};

constexpr Preset kPresets[kOrbitPresets] = {
    {0, 1, 1, 1, 1, 1},      {2, 2, 2, 2, 0.5f, 1.5f}, {2, 1, 1, 1, 1, 1},    {3, 0.3f, 0.3f, 0.3f, 1, 1},
    {3, 60, 55, 30, 1, 1},   {3, 1, 1, 1, 1, 1},       {5, 0.2f, 1.7f, 1.7f, 1, 1},
    {6, 1, 1, 1, 1, 1},      {6, 300, 100, 100, 1, 1}, {6, 40, 10, 10, 1, 1},
};

struct Tables {
  OrbitTable sine{};
  OrbitTable cosine{};
};

const Tables& Built() {
  static const Tables tables = [] {
    Tables t;
    for (int p = 0; p < kOrbitPresets; ++p) {
      const Preset& s = kPresets[p];
      for (int i = 0; i < kTrigTableSize; ++i) {
        // Entry i stands for i tenths of a degree.
        const float phi = static_cast<float>(i) * 360.0f / 3600.0f;
        const float quarter = s.m * phi / 4.0f;
        const float a = static_cast<float>(std::pow(std::fabs(CosDeg(quarter) / s.a), s.e2));
        const float b = static_cast<float>(std::pow(std::fabs(SinDeg(quarter) / s.b), s.e3));
        // Superformula radius; preset 0 has m = 0, so the cosine term is 1 and the sine term 0,
        // giving r = 1 at every angle: the unit circle.
        const float r = static_cast<float>(1.0 / std::pow(static_cast<double>(a + b), 1.0 / s.e1));
        t.sine[p][i] = static_cast<float>(r * SinDeg(phi));
        t.cosine[p][i] = static_cast<float>(r * CosDeg(phi));
      }
    }
    return t;
  }();
  return tables;
}

}  // namespace

ORBIT_FX::ORBIT_FX() { Built(); }

const OrbitTable& OrbitSinTable() { return Built().sine; }

const OrbitTable& OrbitCosTable() { return Built().cosine; }

}  // namespace vexel
