#include "engine/platform/software/frame_cover.h"

#include <algorithm>
#include <cmath>

namespace vexel::platform {

namespace {

bool SamePlace(const DeviceVertex& a, const DeviceVertex& b) { return a.x == b.x && a.y == b.y; }

// Far more than the roundings of an edge's crossing, far less than the
// 1/256 pixel that vertices snap to.
constexpr double kMargin = 1.0 / 4096;

}  // namespace

bool CoversFrame(const DeviceVertex (&first)[3], const DeviceVertex (&second)[3], int width,
                 int height) {
  // The second triangle shares two corners with the first: the diagonal.
  const DeviceVertex* shared[2] = {};
  const DeviceVertex* own = nullptr;
  int shared_count = 0;
  for (const DeviceVertex& v : second) {
    const bool in_first = std::any_of(std::begin(first), std::end(first),
                                      [&](const DeviceVertex& f) { return SamePlace(f, v); });
    if (!in_first) {
      if (own != nullptr) return false;
      own = &v;
    } else if (shared_count < 2) {
      shared[shared_count++] = &v;
    }
  }
  if (own == nullptr || shared_count != 2 || SamePlace(*shared[0], *shared[1])) return false;
  const DeviceVertex* corners[4] = {&first[0], &first[1], &first[2], own};
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (SamePlace(first[i], first[j])) return false;
    }
  }
  double left = corners[0]->x, right = left, top = corners[0]->y, bottom = top;
  for (const DeviceVertex* c : corners) {
    left = std::min<double>(left, c->x), right = std::max<double>(right, c->x);
    top = std::min<double>(top, c->y), bottom = std::max<double>(bottom, c->y);
  }
  if (left > 0 || top > 0 || right < width || bottom < height) return false;
  // Four different points, each on a corner of their box, are its corners.
  for (const DeviceVertex* c : corners) {
    if ((c->x != left && c->x != right) || (c->y != top && c->y != bottom)) return false;
  }
  // The shared ones opposite each other: else the triangles overlap.
  const DeviceVertex& from = *shared[0];
  const DeviceVertex& to = *shared[1];
  if (from.x == to.x || from.y == to.y) return false;
  const double slope = (static_cast<double>(to.x) - from.x) / (static_cast<double>(to.y) - from.y);
  for (int y = 0; y < height; ++y) {
    // The diagonal's crossing of the row centre, in pixel-centre columns.
    const double column = from.x + (y + 0.5 - from.y) * slope - 0.5;
    if (column < -kMargin || column > width - 1 + kMargin) continue;
    if (std::abs(column - std::round(column)) < kMargin) return false;
  }
  return true;
}

}  // namespace vexel::platform
