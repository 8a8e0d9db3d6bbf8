/*
 * Builds the polygon lists for the shape generators. Each point is placed at an angle and a radius
 * through tTHING::GetRelative. With width 0, stars and circles give one fan that starts at the
 * centre; with any other width they give one quad per outline edge. Dot rings and framed
 * rectangles give quads, and a filled rectangle is one quad with offset corners.
 */
#include "engine/images/shape_generators.h"

#include <cmath>

#include "engine/platform/numbers.h"
#include "engine/scene/thing.h"

namespace vexel {

namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798;

void AddPoint(Polygon& polygon, float angle, float radius) {
  float x = 0;
  float y = -radius;
  tTHING::GetRelative(x, y, angle);
  polygon.push_back(x);
  polygon.push_back(y);
}

// A band between two radii from one angle to the next: outer start, outer
// end, inner end, inner start.
Polygon Band(float start, float end, float outer, float inner) {
  Polygon quad;
  quad.reserve(8);
  AddPoint(quad, start, outer);
  AddPoint(quad, end, outer);
  AddPoint(quad, end, inner);
  AddPoint(quad, start, inner);
  return quad;
}

}  // namespace

PolygonList StarPolygons(float radius, float width, float count) {
  const int n = Trunc(count);
  if (n < 3) return {};
  const float r = std::fabs(radius);
  const float w = std::fabs(width);
  // step is half the angle between tips, so even j fall on tips at r and odd j fall on notches at
  // r/2; for n = 5, step is 36 and rim is 10.
  const float step = 360.0f / static_cast<float>(n) / 2.0f;
  const int rim = 2 * n;
  // The angles are summed step by step, as the outline is walked.
  std::vector<float> angles(rim + 1);
  for (int j = 1; j <= rim; ++j) angles[j] = angles[j - 1] + step;
  auto rho = [&](int j) { return j % 2 == 0 ? r : r / 2; };
  if (w == 0) {
    Polygon fan{0, 0};
    fan.reserve(2 * (rim + 2));
    for (int j = 0; j <= rim; ++j) AddPoint(fan, angles[j], rho(j));
    return {fan};
  }
  // The inner outline runs parallel to the outer one at distance w: along a
  // point's ray that is w over the sine of the angle between the edge and
  // the ray.
  const double s = static_cast<double>(step) / kDegreesPerRadian;
  // phi is the angle at a tip between its ray and the edge to the next notch; for n = 5, s = 36°,
  // and phi = atan(0.588 / 1.191) ≈ 26.3°.
  const double phi = std::atan(std::sin(s) / (2 - std::cos(s)));
  // For w = 4 and n = 5, depth ≈ 4 / 0.443 ≈ 9.04, so after Trunc inner moves tips in by 9 and
  // notches by 4.
  const auto depth = static_cast<float>(w / std::sin(phi));
  auto inner = [&](int j) {
    return rho(j) - static_cast<float>(j % 2 == 0 ? Trunc(depth) : Trunc(depth / 2));
  };
  // The closing angle is set to exactly 0, so the last quad ends on the starting ray and not on a
  // summed angle that may differ slightly from 360.
  angles[rim] = 0;
  PolygonList quads;
  quads.reserve(rim);
  for (int j = 0; j < rim; ++j) {
    Polygon quad;
    quad.reserve(8);
    AddPoint(quad, angles[j], rho(j));
    AddPoint(quad, angles[j + 1], rho(j + 1));
    AddPoint(quad, angles[j + 1], inner(j + 1));
    AddPoint(quad, angles[j], inner(j));
    quads.push_back(std::move(quad));
  }
  return quads;
}

PolygonList CirclePolygons(float radius, float width, float count) {
  const int n = Trunc(count);
  if (n < 3) return {};
  const float r = std::fabs(radius);
  const float w = std::fabs(width);
  // For count 4, step is 90 and the angles are 0, 90, 180, 270 and then 0.
  const float step = 360.0f / static_cast<float>(n);
  std::vector<float> angles(n + 1);
  for (int k = 1; k < n; ++k) angles[k] = angles[k - 1] + step;
  // The circle closes exactly where it began.
  angles[n] = 0;
  if (w == 0) {
    Polygon fan{0, 0};
    fan.reserve(2 * (n + 2));
    for (int k = 0; k <= n; ++k) AddPoint(fan, angles[k], r);
    return {fan};
  }
  PolygonList quads;
  quads.reserve(n);
  // Each band runs from angle k to angle k + 1, between radius r and inner radius r − w.
  for (int k = 0; k < n; ++k) quads.push_back(Band(angles[k], angles[k + 1], r, r - w));
  return quads;
}

PolygonList DotRingPolygons(float radius, float width, float count) {
  const int n = Trunc(count);
  if (n < 2) return {};
  const float r = std::fabs(radius);
  float w = std::fabs(width);
  if (w == 0) w = r;
  // s is half the angle given to each dot: a dot covers s degrees and the next s degrees are a
  // gap. For n = 8, s = 22.5, so dots span 0–22.5, 45–67.5 and so on.
  const float s = 360.0f / static_cast<float>(n) / 2.0f;
  PolygonList quads;
  quads.reserve(n);
  float angle = 0;
  for (int k = 0; k < n; ++k) {
    const float start = angle;
    angle += s;
    quads.push_back(Band(start, angle, r, r - w));
    angle += s;
  }
  return quads;
}

PolygonList RectanglePolygons(float width, float height, float thickness,
                              const std::vector<int>& offsets) {
  const float hw = std::fabs(width) * 0.5f;
  const float hh = std::fabs(height) * 0.5f;
  const float t = std::fabs(thickness);
  const float iw = hw - t;
  const float ih = hh - t;
  // The four quads are the top, right, bottom and left strips, each joining an outer edge to the
  // inner rectangle's corners; offsets are ignored on this path.
  if (t != 0) {
    return {{-hw, -hh, hw, -hh, iw, -ih, -iw, -ih},
            {iw, ih, hw, hh, hw, -hh, iw, -ih},
            {-iw, ih, iw, ih, hw, hh, -hw, hh},
            {-iw, -ih, -iw, ih, -hw, hh, -hw, -hh}};
  }
  // Offset i moves coordinate i of the quad, x for even i and y for odd i; with offsets {0, 0, 5}
  // only the top right corner moves, 5 to the right.
  auto o = [&](std::size_t i) {
    return i < offsets.size() ? static_cast<float>(offsets[i]) : 0.0f;
  };
  return {{-hw + o(0), -hh + o(1), hw + o(2), -hh + o(3), hw + o(4), hh + o(5), -hw + o(6),
           hh + o(7)}};
}

}  // namespace vexel
