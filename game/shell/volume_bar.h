// TAudioBar: a volume indicator of ten blocks rising from left to right,
// their bottoms on one line, lit up to the level; the menus let the mouse
// drag it. A muted bar is drawn darker or more transparent. Its shapes go
// on the layer that is current when it is made.
// Depends on engine/vexel_shape, engine/shape. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/rgb_color.h"
#include "engine/images/shape.h"
#include "engine/images/vexel_shape.h"

namespace tavik {

class TAudioBar;
using AudioBarPtr = std::shared_ptr<TAudioBar>;

class TAudioBar {
 public:
  static constexpr int BARCOUNT = 10;

  // The lit level, 0..9.
  int Level = 0;
  int Width = 0;
  int Height = 0;
  int BlockWidth = 0;
  // Every shape of the bar; null once removed.
  std::shared_ptr<std::vector<vexel::EntityPtr>> Entities;
  std::vector<vexel::VexelShapePtr> Bars;
  // Empty for a bar without shadows.
  std::vector<vexel::ShapePtr> Shadows;
  // Entry 0 colours the unlit blocks, entry 1 the lit ones.
  std::array<vexel::RGBColor, 2> RGB{};
  std::array<float, 2> Alpha{0, 0};
  // Set by SetGradient; until then Update leaves the blocks as made.
  bool HasGradient = false;

  // A new bar on which Create has run with these arguments.
  static AudioBarPtr CreateBar(int cx, int cy, int width, int height, float f, int shadows);
  // Ten hidden blocks centred on (cx, cy) across width, the first f of
  // height tall and each next one a tenth of the rest taller; shadows != 0
  // adds a half-transparent black shadow beneath each. Returns 0.
  int Create(int cx, int cy, int width, int height, float f, int shadows);
  // Moves each shadow to its block's position plus (d, d). Returns 0.
  int SetShadowDistance(int d);
  // Where (mx, my) touches the bar, from 0.09999 at its left end to just
  // under 1 at its right; 0.0 when it is not over the bar (or the bar is
  // removed).
  float CheckCollision(float mx, float my) const;
  // The colours of the lit (a) and unlit (b) blocks, each alpha, red,
  // green, blue in 0..255. Returns 0.
  int SetGradient(const std::array<int, 4>& a, const std::array<int, 4>& b);
  // Lights the blocks up to level (Level kept clamped to 0..9) and dims
  // all of them when muted is 1; does nothing before SetGradient. Returns 0.
  int Update(int level, int muted);
  // Shows every shape after delay ms. Returns 0.
  int Show(int delay);
  int Hide();
  // Takes every shape off its layer and forgets them. Returns 0.
  int Remove();
};

}  // namespace tavik
