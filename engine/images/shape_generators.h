// The polygon generators of the shapes: stars, discs and rings, rings of
// dots, and rectangles filled or framed, as lists of polygons around the
// origin (x, y pairs, y growing downward). A point at angle a and radius r
// is (0, -r) turned by a through the engine's sine and cosine tables, so
// angle 0 points up and angles grow clockwise on screen.
// Depends on engine/thing (GetRelative) and engine/trig_tables, which must
// be filled first. Pure functions of the tables; main thread only, like the
// shapes that use them.
#pragma once

#include <memory>
#include <vector>

namespace vexel {

// x0, y0, x1, y1 ... An empty polygon stands for none and is never drawn.
using Polygon = std::vector<float>;
using PolygonList = std::vector<Polygon>;
using PolygonListPtr = std::shared_ptr<PolygonList>;

// points n = int(count) of radius |radius| with notches at half the
// radius. width 0 gives one filled polygon (the centre, then 2n + 1 rim
// points, the last closing the outline); any other width gives 2n quads of
// that perpendicular width along the outline. Empty when n < 3.
PolygonList StarPolygons(float radius, float width, float count);
// A disc of n = int(count) segments (the centre, then n + 1 rim points, the
// last at angle 0) for width 0, else n quads of a ring |width| wide inside
// the radius. Empty when n < 3.
PolygonList CirclePolygons(float radius, float width, float count);
// n = int(count) quads as wide as the gaps between them, |width| deep
// inside the radius (width 0 reaches the centre). Empty when n < 2.
PolygonList DotRingPolygons(float radius, float width, float count);
// A |width| x |height| rectangle centred on the origin. thickness 0 gives
// one quad whose corners (top left, top right, bottom right, bottom left)
// move by the x, y pairs of offsets, missing offsets counting as 0; any
// other thickness gives four quads framing it, |thickness| thick.
PolygonList RectanglePolygons(float width, float height, float thickness,
                              const std::vector<int>& offsets);

}  // namespace vexel
