/*
 * Draws one texture frame through a free polygon on whichever back end is current.
 * DrawTexturedPoly adds the drawing layer's handle, picks the frame, and passes it to the GL or
 * software-device path according to the frame's dynamic type. Both paths place each corner with
 * Place, using the layer's origin and a rotation-scale matrix; the GL path builds that matrix from
 * the rotation and scale, while the DX path takes the layer's transform.
 */
#include "engine/drawing/textured_poly.h"

#include <cstddef>
#include <vector>

#include "engine/platform/display/device_renderer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/display/gl_calls.h"
#include "engine/platform/numbers.h"

namespace vexel {

namespace {

using platform::Transform;

// Corners are placed as the drawing layer places its own polygons.
void Place(const Transform& m, float ox, float oy, float px, float py, float& x, float& y) {
  // With ix = 1, iy = 0, jx = 0, jy = 1 and an origin of (10, 20), a corner at (3, 4) lands at
  // (13, 24).
  x = ox + px * m.ix + py * m.iy;
  y = oy + px * m.jx + py * m.jy;
}

}  // namespace

void DrawTexturedPoly(platform::Image& image, float x, float y, std::span<const float> vertices,
                      int frame) {
  if (vertices.size() < 6) return;
  float hx = 0, hy = 0;
  platform::GetHandle(hx, hy);
  x += hx;
  y += hy;
  platform::TextureFrame* texture = image.Frame(frame);
  // The back end is chosen by whether a GL context is current; a frame of the other kind draws
  // nothing.
  if (platform::CurrentGl() != nullptr) {
    if (auto* gl_frame = dynamic_cast<platform::GlTextureFrame*>(texture)) {
      DrawTexturedPolyGL(x, y, *gl_frame, vertices);
    }
  } else if (auto* device_frame = dynamic_cast<platform::DeviceTextureFrame*>(texture)) {
    DrawTexturedPolyDX(x, y, *device_frame, vertices);
  }
}

void DrawTexturedPolyGL(float x, float y, const platform::GlTextureFrame& frame,
                        std::span<const float> vertices) {
  platform::GlCalls* gl = platform::CurrentGl();
  if (gl == nullptr) return;
  const bool texturing = gl->IsEnabled(platform::GlCapability::kTexture2D);
  const unsigned bound = gl->BoundTexture();
  const float r = platform::GetRotation();
  float sx = 1, sy = 1, ox = 0, oy = 0;
  platform::GetScale(sx, sy);
  platform::GetOrigin(ox, oy);
  // The angle is in degrees, so with r = 90 and sx = sy = 1 the matrix becomes ix = 0, iy = -1, jx
  // = 1, jy = 0.
  const auto c = static_cast<float>(CosDeg(r)), s = static_cast<float>(SinDeg(r));
  const Transform m{c * sx, -s * sy, s * sx, c * sy};
  gl->Enable(platform::GlCapability::kTexture2D);
  gl->BindTexture(frame.Name());
  gl->Begin(platform::GlPrimitive::kPolygon);
  // Only whole groups of four values are drawn; a trailing partial group is left out, as it is on
  // the DX path.
  for (std::size_t k = 0; k + 4 <= vertices.size(); k += 4) {
    float px = 0, py = 0;
    Place(m, ox, oy, x + vertices[k], y + vertices[k + 1], px, py);
    gl->TexCoord(vertices[k + 2], vertices[k + 3]);
    gl->Vertex(px, py);
  }
  gl->End();
  // Texturing and the binding are restored as found, because this path turns texturing on and
  // binds its own frame.
  if (texturing) {
    gl->BindTexture(bound);
  } else {
    gl->Disable(platform::GlCapability::kTexture2D);
  }
}

void DrawTexturedPolyDX(float x, float y, platform::DeviceTextureFrame& frame,
                        std::span<const float> vertices) {
  platform::DeviceRenderer* driver = platform::CurrentDeviceRenderer();
  if (driver == nullptr || !driver->Valid()) return;
  float ox = 0, oy = 0;
  platform::GetOrigin(ox, oy);
  // The DX path takes the layer's own transform instead of building one from the rotation and
  // scale.
  const Transform m = platform::GetTransform();
  const std::uint32_t colour = driver->DrawColour();
  std::vector<platform::DeviceVertex> fan(vertices.size() / 4);
  for (std::size_t n = 0; n < fan.size(); ++n) {
    const float* v = &vertices[n * 4];
    platform::DeviceVertex& corner = fan[n];
    Place(m, ox, oy, x + v[0], y + v[1], corner.x, corner.y);
    corner.diffuse = colour;
    corner.u = v[2];
    corner.v = v[3];
  }
  // The frame is made active just before drawing, replacing any frame that a custom poly set.
  driver->SetActiveFrame(&frame);
  driver->Device().DrawPrimitive(platform::Primitive::kTriangleFan,
                                 platform::VertexFormat::kDiffuseTex1, fan.data(),
                                 static_cast<int>(fan.size()));
}

}  // namespace vexel
