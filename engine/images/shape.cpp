/*
 * Creates shapes, copies them and draws them. Load makes a new shape and hands the arguments to
 * LoadPoly, so a bad name raises only after the shape already exists. DrawMe fills each polygon in
 * the shape's colour.
 */
#include "engine/images/shape.h"

#include "engine/platform/display/drawing.h"

namespace vexel {

ShapePtr Shape::New() { return NewThing<Shape>(); }

ShapePtr Shape::Load(const std::string& source, float p1, float p2, float p3,
                     const std::vector<int>& offsets) {
  ShapePtr shape = New();
  shape->LoadPoly(source, p1, p2, p3, offsets);
  return shape;
}

ShapePtr Shape::Load(const PolygonListPtr& source, float p1, float p2, float p3,
                     const std::vector<int>& offsets) {
  ShapePtr shape = New();
  shape->LoadPoly(source, p1, p2, p3, offsets);
  return shape;
}

EntityPtr Shape::Copy() {
  ShapePtr copy = New();
  copy->SetEntity(*this);
  copy->_Type = _Type;
  // _Polys is a shared pointer, so the copy and the original draw the same list; LoadPoly on
  // either one later replaces only that shape's pointer.
  copy->_Polys = _Polys;
  return copy->AttachToLayer(0);
}

ShapePtr Shape::AttachToLayer(int number) {
  return std::static_pointer_cast<Shape>(tENTITY::AttachToLayer(number));
}

void Shape::DrawMe() {
  // The same colour goes to every polygon; tShapeClass::Draw has already set blend, alpha,
  // transform and origin before it calls DrawMe.
  platform::SetColor(_RGB[0], _RGB[1], _RGB[2]);
  for (const Polygon& polygon : *_Polys) {
    if (!polygon.empty()) platform::DrawPoly(polygon);
  }
}

}  // namespace vexel
