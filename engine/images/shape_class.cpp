/*
 * Runs the draw path that the polygon entities share, and fills their polygon list from a given
 * list or a named generator. Draw saves the drawing origin, sets blend, alpha, transform and the
 * shape's own origin, calls the subclass's DrawMe, then puts back only the origin.
 */
#include "engine/images/shape_class.h"

#include "engine/scene/layer.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/text.h"
#include "engine/drawing/vexel2d.h"

namespace vexel {

void tShapeClass::Draw() {
  if (_Visible == 0) return;
  const float alpha = _Alpha * LayerAlpha;
  // For example, _Alpha 0.5 in a layer of alpha 0 gives 0, so nothing is set or drawn.
  if (alpha == 0) return;
  float origin_x = 0;
  float origin_y = 0;
  platform::GetOrigin(origin_x, origin_y);
  SetBlend(_Blend);
  platform::SetAlpha(alpha);
  Vexel2D::SetTransform(Rot, _ScaleX, _ScaleY);
  platform::SetOrigin(LayerX + _Xend, LayerY + _Yend);
  DrawMe();
  platform::SetOrigin(origin_x, origin_y);
}

void tShapeClass::LoadPoly(const PolygonListPtr& source, float p1, float p2, float p3,
                           const std::vector<int>& offsets) {
  if (source != nullptr && !source->empty()) {
    _Polys = source;
    return;
  }
  // An empty name matches no generator, so an empty or null list raises " Shape -- Can't be
  // Loaded." and sets _Type to "".
  LoadPoly(std::string(), p1, p2, p3, offsets);
}

void tShapeClass::LoadPoly(const std::string& source, float p1, float p2, float p3,
                           const std::vector<int>& offsets) {
  // _Type is set before the name is checked, so an unknown name stays in _Type even though the
  // call raises.
  _Type = source;
  const std::string name = Upper(source);
  PolygonList polygons;
  if (name == "STAR") {
    polygons = StarPolygons(p1, p2, p3);
  } else if (name == "CIRCLE") {
    polygons = CirclePolygons(p1, p2, p3);
  } else if (name == "DOTRING") {
    polygons = DotRingPolygons(p1, p2, p3);
  } else if (name == "RECTANGLE") {
    polygons = RectanglePolygons(p1, p2, p3, offsets);
  } else {
    throw Error(" Shape -" + _Type + "- Can't be Loaded.");
  }
  // Only a count below the minimum gives no polygons: the old ones stay.
  if (polygons.empty()) return;
  _Polys = std::make_shared<PolygonList>(std::move(polygons));
}

}  // namespace vexel
