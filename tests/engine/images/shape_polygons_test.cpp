// Shape polygons: every generator's vertices, exactly, from the angle and
// radius rules (angle 0 up, clockwise); the name rules and the counts that
// keep the old polygons; polygon lists taken as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/error.h"
#include "engine/images/shape.h"
#include "tests/support/frame_driver.h"

namespace vexel {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A vertex in polar form: angle in degrees, clockwise from straight up, and the distance from the
// centre.
struct Point {
  double angle;
  double radius;
};

// (0, -radius) turned clockwise by the angle.
void AddPolar(Polygon& polygon, Point p) {
  // Worked example: angle 90 and radius 10 give x = 10 and y = -10 cos 90 = 0, so (10, 0). Angle 0
  // gives (0, -10), the point the file's rule calls up.
  polygon.push_back(static_cast<float>(p.radius * std::sin(p.angle * kPi / 180)));
  polygon.push_back(static_cast<float>(-p.radius * std::cos(p.angle * kPi / 180)));
}

// Each point adds an x then a y, so n points make a polygon of 2n floats in the order given.
Polygon Polar(const std::vector<Point>& points) {
  Polygon polygon;
  for (const Point& p : points) AddPolar(polygon, p);
  return polygon;
}

// The centre (0, 0) comes first and the rim follows, so the list reads as a fan around the centre.
Polygon Fan(const std::vector<Point>& rim) {
  Polygon polygon{0, 0};
  for (const Point& p : rim) AddPolar(polygon, p);
  return polygon;
}

PolygonList FilledStar() {
  std::vector<Point> rim;
  // j runs to 10 inclusive, so the rim closes on the first tip again at 360 degrees. That makes 11
  // rim points, 12 vertices with the centre. Even steps are tips at 100 and odd steps are notches
  // at 50.
  for (int j = 0; j <= 10; ++j) rim.push_back({36.0 * j, j % 2 == 0 ? 100.0 : 50.0});
  return {Fan(rim)};
}

// 100 and 50 outside; D = 10 / sin(atan(sin 36 / (2 - cos 36))) = 22.59,
// so 22 in from a point and 11 in from a notch.
PolygonList OutlinedStar() {
  PolygonList quads;
  // Tips and notches alternate exactly as in the filled star.
  auto outer = [](int j) { return j % 2 == 0 ? 100.0 : 50.0; };
  // 78 = 100 - 22 and 39 = 50 - 11, the widths worked out above.
  auto inner = [](int j) { return j % 2 == 0 ? 78.0 : 39.0; };
  for (int j = 0; j < 10; ++j) {
    // The tenth edge ends at angle 0, the first point, rather than at 360.
    const double a = 36.0 * j, b = j == 9 ? 0 : 36.0 * (j + 1);
    // Each quad runs outer start, outer end, inner end, inner start.
    quads.push_back(Polar({{a, outer(j)}, {b, outer(j + 1)}, {b, inner(j + 1)}, {a, inner(j)}}));
  }
  return quads;
}

// n quads, the k-th starting at pitch * k and spanning span degrees. Ring(4, 10, 8, 90, 90) gives
// 0-90, 90-180, 180-270 and 270-0. Ring(4, 20, 15, 45, 90) gives four 45-degree dots with
// 45-degree gaps.
PolygonList Ring(int n, double outer, double inner, double span, double pitch) {
  PolygonList quads;
  for (int k = 0; k < n; ++k) {
    const double a = pitch * k;
    // When span equals pitch the quads touch, and the last one ends on angle 0 rather than 360.
    const double b = k == n - 1 && span == pitch ? 0 : a + span;
    quads.push_back(Polar({{a, outer}, {b, outer}, {b, inner}, {a, inner}}));
  }
  return quads;
}

// name is passed to Load and expected back unchanged in _Type. p1 to p3 are Load's three numbers,
// and offsets are its corner offsets.
struct Case {
  const char* label;
  std::string name;
  float p1, p2, p3;
  std::vector<int> offsets;
  PolygonList want;
};

// Corner offsets add to the corners in order: (-50, -25) + (0, 10) = (-50, -15) and (-50, 25) +
// (-3, 4) = (-53, 29). The negative width -100 gives the same corners as 100. The disc is the
// centre, four rim points and the first rim point again.
std::vector<Case> Cases() {
  return {
      {"filled star", "STAR", 100, 0, 5, {}, FilledStar()},
      {"star named in lower case, negative values", "star", -100, -0.0f, 5.7f, {}, FilledStar()},
      {"outlined star", "STAR", 100, 10, 5, {}, OutlinedStar()},
      {"disc", "CIRCLE", 10, 0, 4, {}, {{0, 0, 0, -10, 10, 0, 0, 10, -10, 0, 0, -10}}},
      {"ring", "CIRCLE", 10, 2, 4, {}, Ring(4, 10, 8, 90, 90)},
      {"dots", "DOTRING", 20, 5, 4, {}, Ring(4, 20, 15, 45, 90)},
      {"dots to the centre", "DotRing", 20, 0, 4, {}, Ring(4, 20, 0, 45, 90)},
      {"filled rectangle", "RECTANGLE", 100, 50, 0, {}, {{-50, -25, 50, -25, 50, 25, -50, 25}}},
      {"corner offsets", "RECTANGLE", -100, 50, 0, {0, 10, 0, 0, 0, 0, -3, 4},
       {{-50, -15, 50, -25, 50, 25, -53, 29}}},
      {"framed rectangle", "rectangle", 100, 50, 5, {},
       {{-50, -25, 50, -25, 45, -20, -45, -20},
        {45, 20, 50, 25, 50, -25, 45, -20},
        {-45, 20, 45, 20, 50, 25, -50, 25},
        {-45, -20, -45, 20, -50, 25, -50, -25}}},
  };
}

class ShapePolygonsTest : public ::testing::Test {
 protected:
  testing::FrameDriver road_;
};

TEST_F(ShapePolygonsTest, EachGeneratorGivesItsVerticesExactly) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    // The name is passed exactly as the case spells it, lower case included.
    const ShapePtr shape = Shape::Load(c.name, c.p1, c.p2, c.p3, c.offsets);
    EXPECT_EQ(shape->_Type, c.name);
    const PolygonList& got = *shape->_Polys;
    // The ASSERTs on sizes stop the whole test before the index loops could read past either list.
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      ASSERT_EQ(got[k].size(), c.want[k].size()) << "polygon " << k;
      for (std::size_t i = 0; i < got[k].size(); ++i) {
        // 1e-4 absorbs the float rounding of the generator against these double-built
        // expectations.
        EXPECT_NEAR(got[k][i], c.want[k][i], 1e-4) << "polygon " << k << " value " << i;
      }
    }
  }
}

TEST_F(ShapePolygonsTest, AFilledFivePointStarHasTwelveVertices) {
  const ShapePtr star = Shape::Load("STAR", 100, 0, 5);
  ASSERT_EQ(star->_Polys->size(), 1u);
  // The centre plus 11 rim points is 12 vertices, 24 floats.
  EXPECT_EQ(star->_Polys->front().size(), 24u);
}

TEST_F(ShapePolygonsTest, AnUnknownNameRaisesItsErrorAsGiven) {
  try {
    Shape::Load("Box", 10, 10, 0);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), " Shape -Box- Can't be Loaded.");
  }
  const ShapePtr shape = Shape::Load("CIRCLE", 10, 0, 8);
  // An empty polygon list is refused with an Error, and afterwards the shape's type reads empty.
  EXPECT_THROW(shape->LoadPoly(std::make_shared<PolygonList>(), 0, 0, 0, {}), Error);
  EXPECT_EQ(shape->_Type, "");
}

TEST_F(ShapePolygonsTest, ACountBelowTheMinimumKeepsThePolygonsThereAre) {
  struct Small {
    const char* name;
    float count;
  };
  for (const Small& s : {Small{"STAR", 2.9f}, Small{"CIRCLE", 2}, Small{"DOTRING", 1.9f}}) {
    SCOPED_TRACE(s.name);
    // Each count is under the minimum for its generator, so a fresh load has no polygons.
    EXPECT_TRUE(Shape::Load(s.name, 10, 0, s.count)->_Polys->empty());
    const ShapePtr shape = Shape::Load("RECTANGLE", 4, 4, 0);
    const PolygonListPtr before = shape->_Polys;
    // Loading by name over an existing rectangle keeps its list pointer unchanged but still takes
    // the new name as its type.
    shape->LoadPoly(s.name, 10, 0, s.count, {});
    EXPECT_EQ(shape->_Polys, before);
    EXPECT_EQ(shape->_Type, s.name);
  }
  // Two dots are enough for a ring of dots.
  EXPECT_EQ(Shape::Load("DOTRING", 10, 0, 2)->_Polys->size(), 2u);
}

TEST_F(ShapePolygonsTest, APolygonListIsSharedAndLeavesTheTypeAlone) {
  const auto triangle = std::make_shared<PolygonList>(PolygonList{{0, 0, 10, 0, 0, 10}});
  const ShapePtr shape = Shape::Load("CIRCLE", 10, 0, 8);
  // The given list is stored as the same pointer, not rebuilt, and the type stays "CIRCLE".
  shape->LoadPoly(triangle, 0, 0, 0, {});
  EXPECT_EQ(shape->_Polys, triangle);
  EXPECT_EQ(shape->_Type, "CIRCLE");
}

}  // namespace
}  // namespace vexel
