// tShapeClass: the base of the untextured polygon entities. It holds a list
// of polygons around the shape's position, from a list given or from one of
// the generators "STAR", "CIRCLE", "DOTRING" and "RECTANGLE", and the draw
// path the shapes share: skipped when hidden or when alpha times the alpha
// of the layer being drawn is exactly 0; otherwise blend first, then
// alpha, a transform turned by Rot, and the drawing origin moved to the
// shape, around the type's own DrawMe.
// Depends on engine/entity, engine/layer (LayerAlpha, LayerX, LayerY),
// engine/shape_generators, engine/vexel2d and the platform's drawing state.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/images/shape_generators.h"

namespace vexel {

class tShapeClass : public tENTITY, public LiveCount<tShapeClass> {
 public:
  // The last name given to LoadPoly, as given; "" until then.
  std::string _Type;
  // The polygons, relative to the shape's position; never null.
  PolygonListPtr _Polys = std::make_shared<PolygonList>();

  void Draw() override;
  virtual void DrawMe() = 0;

  // A list of at least one polygon becomes _Polys, shared with the caller;
  // nothing else changes. An empty list (or null) is taken as the name "".
  virtual void LoadPoly(const PolygonListPtr& source, float p1, float p2, float p3,
                        const std::vector<int>& offsets);
  // _Type becomes the name; its upper-case form picks the generator, which
  // gets p1, p2, p3 (and the offsets, for "RECTANGLE"). A count below the
  // generator's minimum keeps the polygons there are. Raises vexel::Error
  // " Shape -<name>- Can't be Loaded." for any other name.
  virtual void LoadPoly(const std::string& source, float p1, float p2, float p3,
                        const std::vector<int>& offsets);
};

}  // namespace vexel
