// Shape: a polygon entity drawn in its one colour: every polygon filled as
// a fan from its first point. The menus' frames and panels, the fader's
// blocks, the screen border and the player's ring cursor are shapes.
// Depends on engine/shape_class. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/images/shape_class.h"

namespace vexel {

class Shape;
using ShapePtr = std::shared_ptr<Shape>;

class Shape : public tShapeClass, public LiveCount<Shape> {
 public:
  // A new shape in no layer, without polygons, already in ThingList.
  static ShapePtr New();
  // A new shape that has run LoadPoly with these arguments (and raises its
  // error).
  static ShapePtr Load(const std::string& source, float p1, float p2, float p3,
                       const std::vector<int>& offsets = {});
  static ShapePtr Load(const PolygonListPtr& source, float p1 = 0, float p2 = 0, float p3 = 0,
                       const std::vector<int>& offsets = {});

  // A Shape with this one's state, _Type and polygons (shared), first in
  // this one's layer.
  EntityPtr Copy() override;
  // tENTITY::AttachToLayer, returning the shape.
  ShapePtr AttachToLayer(int number);
  void DrawMe() override;
};

}  // namespace vexel
