// VexelShape: a polygon entity whose every vertex has its own colour, so
// that it shades across its polygons: vertical gradients (the menus' bands
// and bars) and radial discs (the glow of the title). The stored colours
// are tinted by the entity's colour and alpha when drawn; the back end
// takes the drawing alpha once more, so the alpha counts twice.
// Depends on engine/shape_class, engine/vexel2d_driver (DrawPolyColor) and
// engine/vexel2d. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/images/shape_class.h"

namespace vexel {

class VexelShape;
using VexelShapePtr = std::shared_ptr<VexelShape>;

// For polygon k, one 0xAARRGGBB colour per vertex.
using VertexColors = std::vector<std::vector<std::uint32_t>>;
using VertexColorsPtr = std::shared_ptr<VertexColors>;

// A rim colour of LoadRadial left out: -987654016 as a packed colour.
inline constexpr std::uint32_t kColorNotGiven = static_cast<std::uint32_t>(-987654016);

class VexelShape : public tShapeClass, public LiveCount<VexelShape> {
 public:
  // Set by the Load functions and SetGradient only, so a later LoadPoly
  // leaves them sized for the old polygons; never null.
  VertexColorsPtr _Colors = std::make_shared<VertexColors>();

  // A new shape in no layer, without polygons or colours, in ThingList.
  static VexelShapePtr New();
  // A new shape that has run LoadPoly with no offsets (and raises its
  // error), every vertex opaque white.
  static VexelShapePtr Load(const std::string& source, float p1, float p2, float p3);
  static VexelShapePtr Load(const PolygonListPtr& source, float p1 = 0, float p2 = 0,
                            float p3 = 0);
  // A width x height rectangle centred on its position, colour1 at the top
  // corners and colour2 at the bottom ones.
  static VexelShapePtr LoadGradient(float width, float height, std::uint32_t colour1,
                                    std::uint32_t colour2);
  // A disc of the radius and segments, the centre in its colour and the
  // rim points in rim1, rim2, rim3 in turn; the rim colours left out (from
  // the last) drop out of the turn, and with rim1 left out the rim takes
  // the centre's colour. Fewer than 3 segments give a shape without
  // polygons.
  static VexelShapePtr LoadRadial(float radius, int segments, std::uint32_t centre,
                                  std::uint32_t rim1 = kColorNotGiven,
                                  std::uint32_t rim2 = kColorNotGiven,
                                  std::uint32_t rim3 = kColorNotGiven);

  // The first polygon's first four vertices become colour1, colour1,
  // colour2, colour2 (as many of them as it has colours for). Returns 0.
  int SetGradient(std::uint32_t colour1, std::uint32_t colour2);
  // A VexelShape with this one's state, _Type, polygons and colours (both
  // shared), first in this one's layer.
  EntityPtr Copy() override;
  // tENTITY::AttachToLayer, returning the shape.
  VexelShapePtr AttachToLayer(int number);
  // The k-th polygon drawn is coloured by the k-th colour list; a polygon
  // without a list, or with fewer colours than vertices, is not drawn.
  void DrawMe() override;

 private:
  // One opaque white colour per vertex of every polygon.
  void WhiteColors();
};

}  // namespace vexel
