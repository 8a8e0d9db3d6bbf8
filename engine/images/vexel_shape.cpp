/*
 * Builds per-vertex colour lists for shape entities and draws the shapes tinted. The Load
 * functions run LoadPoly and make every vertex opaque white. LoadGradient and LoadRadial then
 * overwrite the first polygon's colours, and SetGradient can do so later. On each draw, DrawMe
 * tints a copy of the lists by the entity's colour and alpha, leaving _Colors unchanged, and
 * matches colour lists to the non-empty polygons in order.
 */
#include "engine/images/vexel_shape.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"

namespace vexel {

namespace {

bool NotGiven(std::uint32_t colour) {
  // The marker came in as a float, so colours are compared as floats.
  return static_cast<float>(static_cast<std::int32_t>(colour)) == kNotGiven;
}

std::uint32_t Tint(std::uint32_t colour, float alpha, float red, float green, float blue) {
  auto part = [&](int shift, float factor) {
    return static_cast<std::uint32_t>(
               Trunc(static_cast<float>((colour >> shift) & 255u) * factor)) << shift;
  };
  // Each byte is scaled by its factor and truncated: an alpha byte of 255 with alpha 0.5 becomes
  // 127, and a factor of 1 keeps a byte as it is.
  return part(24, alpha) | part(16, red) | part(8, green) | part(0, blue);
}

}  // namespace

VexelShapePtr VexelShape::New() { return NewThing<VexelShape>(); }

VexelShapePtr VexelShape::Load(const std::string& source, float p1, float p2, float p3) {
  VexelShapePtr shape = New();
  shape->LoadPoly(source, p1, p2, p3, {});
  shape->WhiteColors();
  return shape;
}

VexelShapePtr VexelShape::Load(const PolygonListPtr& source, float p1, float p2, float p3) {
  VexelShapePtr shape = New();
  shape->LoadPoly(source, p1, p2, p3, {});
  shape->WhiteColors();
  return shape;
}

void VexelShape::WhiteColors() {
  auto colours = std::make_shared<VertexColors>();
  colours->reserve(_Polys->size());
  // A polygon holds two numbers per vertex, so a polygon of 8 numbers gets 4 colours.
  for (const Polygon& polygon : *_Polys) colours->emplace_back(polygon.size() / 2, 0xffffffffu);
  _Colors = std::move(colours);
}

VexelShapePtr VexelShape::LoadGradient(float width, float height, std::uint32_t colour1,
                                       std::uint32_t colour2) {
  VexelShapePtr shape = Load("RECTANGLE", width, height, 0);
  shape->SetGradient(colour1, colour2);
  return shape;
}

VexelShapePtr VexelShape::LoadRadial(float radius, int segments, std::uint32_t centre,
                                     std::uint32_t rim1, std::uint32_t rim2,
                                     std::uint32_t rim3) {
  VexelShapePtr shape = Load("CIRCLE", radius, 0, static_cast<float>(segments));
  // A shape without polygons, from too few segments, keeps its empty colour lists.
  if (shape->_Colors->empty() || shape->_Colors->front().empty()) return shape;
  std::vector<std::uint32_t>& colours = shape->_Colors->front();
  colours[0] = centre;
  std::size_t turn = 1;
  if (NotGiven(rim1)) {
    rim1 = centre;
  } else if (!NotGiven(rim2)) {
    // Example: with rim1 and rim2 given and rim3 left out, turn is 2, so rim vertices 1 to 6 take
    // rim1, rim2, rim1, rim2, rim1, rim2. With rim1 left out, turn stays 1 and every rim vertex
    // takes centre, whatever rim2 is.
    turn = NotGiven(rim3) ? 2 : 3;
  }
  const std::uint32_t rims[3] = {rim1, rim2, rim3};
  for (std::size_t k = 1; k < colours.size(); ++k) colours[k] = rims[(k - 1) % turn];
  return shape;
}

int VexelShape::SetGradient(std::uint32_t colour1, std::uint32_t colour2) {
  if (_Colors->empty()) return 0;
  std::vector<std::uint32_t>& colours = _Colors->front();
  const std::uint32_t corners[4] = {colour1, colour1, colour2, colour2};
  // The lists are shared with copies made by Copy, so the change shows in every shape sharing
  // them.
  std::copy_n(corners, std::min<std::size_t>(4, colours.size()), colours.begin());
  return 0;
}

EntityPtr VexelShape::Copy() {
  VexelShapePtr copy = New();
  copy->SetEntity(*this);
  copy->_Type = _Type;
  copy->_Polys = _Polys;
  copy->_Colors = _Colors;
  return copy->AttachToLayer(0);
}

VexelShapePtr VexelShape::AttachToLayer(int number) {
  return std::static_pointer_cast<VexelShape>(tENTITY::AttachToLayer(number));
}

void VexelShape::DrawMe() {
  const float alpha = _Alpha * LayerAlpha;
  const float red = static_cast<float>(_RGB[0]) / 255.0f;
  const float green = static_cast<float>(_RGB[1]) / 255.0f;
  const float blue = static_cast<float>(_RGB[2]) / 255.0f;
  // The tint is applied to a copy on each draw, so the stored colours stay untinted for the next
  // draw and for shapes sharing them.
  VertexColors tinted = *_Colors;
  for (std::vector<std::uint32_t>& colours : tinted) {
    for (std::uint32_t& colour : colours) colour = Tint(colour, alpha, red, green, blue);
  }
  Vexel2D::EnableCustomPoly(nullptr);
  std::size_t drawn = 0;
  for (const Polygon& polygon : *_Polys) {
    if (polygon.empty()) continue;
    // Colours set for fewer polygons than a later LoadPoly made leave the
    // rest without any.
    if (drawn < tinted.size()) DrawPolyColor(polygon, tinted[drawn]);
    // Only non-empty polygons advance the count, so an empty polygon takes no colour list.
    ++drawn;
  }
  DisableCustomPoly();
}

}  // namespace vexel
