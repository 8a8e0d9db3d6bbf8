/*
 * Transform and quad helpers for Vexel2D. SetTransform turns an angle and two scales into a 2x2
 * matrix through the trig tables and hands it to the platform. UseTransform copies the platform's
 * origin and matrix back into DrawTransform, which the tile drawing reads, so it must run after
 * the transform changes.
 */
#include <cmath>

#include "engine/platform/display/drawing.h"
#include "engine/scene/trig_tables.h"
#include "engine/drawing/vexel2d.h"

namespace vexel {

void Vexel2D::EnableCustomPoly(platform::Image* image) { UseCustomPoly(image); }

// Smallest power of two not below n: 100 gives 128, and any n of 1 or less gives 1.
int Vexel2D::Pow2Size(int n) {
  int size = 1;
  // Past 2^30 no int power of two is larger: the largest one stands in.
  while (size < n && size < (1 << 30)) size <<= 1;
  return size;
}

void Vexel2D::SetTransform(float angle, float scale_x, float scale_y) {
  const float turns = angle / 360.0f;
  // Brings the angle into 0 up to 360: -90 is -0.25 turns, whose floor is -1, which leaves 0.75
  // turns, or 270.
  const float a = (turns - std::floor(turns)) * 360.0f;
  const float s = TableSin(a);
  const float c = TableCos(a);
  platform::SetTransformState(
      a, scale_x, scale_y,
      platform::Transform{c * scale_x, -s * scale_y, s * scale_x, c * scale_y});
}

void Vexel2D::UseTransform() {
  platform::GetOrigin(DrawTransform.x, DrawTransform.y);
  const platform::Transform t = platform::GetTransform();
  DrawTransform.ix = t.ix, DrawTransform.iy = t.iy;
  DrawTransform.jx = t.jx, DrawTransform.jy = t.jy;
}

QuadCorners Vexel2D::VertexCoords(float x, float y, float w, float h) {
  // x, y pairs for the corners top left, top right, bottom right and bottom left.
  return {x, y, x + w, y, x + w, y + h, x, y + h};
}

void Vexel2D::SetTexturePos(float u, float v) { TexturePosU = u, TexturePosV = v; }

}  // namespace vexel
