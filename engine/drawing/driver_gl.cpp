// The OpenGL set of the engine's drawing operations, on the open display's
// context.
#include <cmath>

#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/display/gl_calls.h"
#include "engine/platform/numbers.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"

namespace vexel {

namespace {

using platform::GlCalls;
using platform::GlCapability;
using platform::GlFactor;
using platform::GlTextureFrame;
using platform::TextureFrame;

// Null for a null frame or a software-device frame, which makes the GL operations below skip it.
GlTextureFrame* GlFrame(TextureFrame* frame) { return dynamic_cast<GlTextureFrame*>(frame); }

// Every blended mode also turns the alpha test off, so moving from mode 1 to a blended mode stops
// discarding texels below 0.5 alpha.
void Blending(GlCalls& gl, GlFactor source, GlFactor dest) {
  gl.Enable(GlCapability::kBlend);
  gl.BlendFunc(source, dest);
  gl.Disable(GlCapability::kAlphaTest);
}

// glColor is also the state the drawing layer's colour lives in: put it
// back after a polygon has drawn with colours of its own.
void RestoreLayerColour(GlCalls& gl) {
  int red = 0, green = 0, blue = 0;
  platform::GetColor(red, green, blue);
  // Alpha comes from the layer's 0..1 value: 0.5 becomes lround(127.5) = 128.
  gl.Color(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
           static_cast<std::uint8_t>(blue),
           static_cast<std::uint8_t>(std::lround(platform::GetAlpha() * 255.0f)));
}

}  // namespace

void VEXEL2D_DRIVER::SetBlendGL(int mode) {
  // As in the DX set, ActiveBlend changes even when no GL context is current.
  if (mode == ActiveBlend) return;
  const int previous = ActiveBlend;
  ActiveBlend = mode;
  GlCalls* gl = platform::CurrentGl();
  if (gl == nullptr) return;
  // Mode 7 puts the texture environment into blend; leaving it restores modulate before the new
  // mode is applied, so later textured drawing is not tinted.
  if (previous == 7) gl->TexEnvMode(platform::GlTexEnvMode::kModulate);
  switch (mode) {
    case 1:
      gl->Disable(GlCapability::kBlend);
      gl->Enable(GlCapability::kAlphaTest);
      // Texels pass the alpha test only when their alpha is at least 0.5.
      gl->AlphaFuncAtLeast(0.5f);
      break;
    case 2:
      gl->Disable(GlCapability::kBlend);
      gl->Disable(GlCapability::kAlphaTest);
      break;
    case 3: Blending(*gl, GlFactor::kSrcAlpha, GlFactor::kOneMinusSrcAlpha); break;
    case 4: Blending(*gl, GlFactor::kSrcAlpha, GlFactor::kOne); break;
    // Destination colour times source colour, the same product the DX set's mode 5 reaches with
    // the factors Zero and SrcColor.
    case 5: Blending(*gl, GlFactor::kDstColor, GlFactor::kZero); break;
    case 6: Blending(*gl, GlFactor::kOneMinusDstColor, GlFactor::kSrcAlpha); break;
    case 7: {
      // The colour goes in as 0..255 numbers, which GL clamps to 0..1.
      int red = 0, green = 0, blue = 0;
      platform::GetColor(red, green, blue);
      // This stays in effect until a later SetBlendGL with another mode restores modulate.
      gl->TexEnvMode(platform::GlTexEnvMode::kBlend);
      gl->TexEnvColor(static_cast<float>(red), static_cast<float>(green),
                      static_cast<float>(blue), platform::GetAlpha());
      break;
    }
    default: break;
  }
}

void VEXEL2D_DRIVER::ValidateGL(TextureFrame* frame) {
  GlCalls* gl = platform::CurrentGl();
  GlTextureFrame* gl_frame = GlFrame(frame);
  // A null frame or a software-device frame leaves the current binding as it is.
  if (gl != nullptr && gl_frame != nullptr) gl->BindTexture(gl_frame->Name());
}

void VEXEL2D_DRIVER::SetUVGL(TextureFrame* frame, const TextureRect& uv) {
  if (GlTextureFrame* gl_frame = GlFrame(frame)) gl_frame->SetUV(uv);
}

TextureRect VEXEL2D_DRIVER::GetUVGL(TextureFrame* frame) {
  GlTextureFrame* gl_frame = GlFrame(frame);
  return gl_frame != nullptr ? gl_frame->GetUV() : TextureRect{};
}

void VEXEL2D_DRIVER::ResetUVGL(TextureFrame* frame) { SetUVGL(frame, {0, 0, 1, 1}); }

void VEXEL2D_DRIVER::UseCustomPolyGL(platform::Image* image) {
  GlCalls* gl = platform::CurrentGl();
  if (gl != nullptr) {
    // The texturing switch and the binding are saved before anything changes them, for
    // DisableCustomPolyGL to restore; without a context the earlier saved values stay.
    SavedTexture.texturing = gl->IsEnabled(GlCapability::kTexture2D);
    SavedTexture.texture = gl->BoundTexture();
  }
  Vexel2D::UseTransform();
  if (image == nullptr) {
    // A null image means untextured drawing.
    if (gl != nullptr) gl->Disable(GlCapability::kTexture2D);
    return;
  }
  if (gl != nullptr) gl->Enable(GlCapability::kTexture2D);
  PolyBase = Vexel2D::VertexCoords(-image->HandleX(), -image->HandleY(),
                                   static_cast<float>(image->Width()),
                                   static_cast<float>(image->Height()));
}

void VEXEL2D_DRIVER::DisableCustomPolyGL() {
  GlCalls* gl = platform::CurrentGl();
  if (gl == nullptr) return;
  // Restores the state the last UseCustomPolyGL found.
  if (SavedTexture.texturing) {
    gl->BindTexture(SavedTexture.texture);
    gl->Enable(GlCapability::kTexture2D);
  } else {
    gl->Disable(GlCapability::kTexture2D);
  }
}

void VEXEL2D_DRIVER::DrawQuadBeginGL() {
  // Repeat lets texture coordinates outside 0..1 tile the texture across a quad.
  if (GlCalls* gl = platform::CurrentGl()) gl->TexWrap(platform::GlWrap::kRepeat);
}

void VEXEL2D_DRIVER::DrawQuadEndGL() {
  if (GlCalls* gl = platform::CurrentGl()) gl->TexWrap(platform::GlWrap::kClampToEdge);
}

void VEXEL2D_DRIVER::DrawQuadGL(float l, float t, float r, float b, float x, float y) {
  GlCalls* gl = platform::CurrentGl();
  if (gl == nullptr) return;
  const TransformCopy& m = DrawTransform;
  const float us[4] = {l, r, r, l};
  const float vs[4] = {t, t, b, b};
  // Each texture coordinate is set before its vertex, because GL attaches the current texture
  // coordinate to the next vertex; the corners follow the QuadCorners order.
  gl->Begin(platform::GlPrimitive::kQuads);
  for (int k = 0; k < 4; ++k) {
    const float cx = PolyQuad[k * 2], cy = PolyQuad[k * 2 + 1];
    gl->TexCoord(us[k], vs[k]);
    // The offset is (x, y), not DrawTransform's origin.
    gl->Vertex(cx * m.ix + cy * m.iy + x, cx * m.jx + cy * m.jy + y);
  }
  gl->End();
}

void VEXEL2D_DRIVER::DrawPolyColorGL(std::span<const float> points,
                                     std::span<const std::uint32_t> colours) {
  GlCalls* gl = platform::CurrentGl();
  const std::size_t count = points.size() / 2;
  if (gl == nullptr || count < 3 || colours.size() < count) return;
  const TransformCopy& m = DrawTransform;
  const float alpha = platform::GetAlpha();
  gl->Begin(platform::GlPrimitive::kPolygon);
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t c = colours[k];
    const float px = points[k * 2], py = points[k * 2 + 1];
    // The colour is unpacked from 0xAARRGGBB: red is c >> 16, green c >> 8, and blue the low byte,
    // each cast to uint8 so only the lowest byte is kept; alpha is scaled as in the DX set.
    gl->Color(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
              static_cast<std::uint8_t>(c),
              static_cast<std::uint8_t>(Trunc(static_cast<float>(c >> 24) * alpha)));
    gl->Vertex(px * m.ix + py * m.iy + m.x, px * m.jx + py * m.jy + m.y);
  }
  gl->End();
  // The per-corner glColor calls leave the last corner's colour current, so the layer's colour is
  // put back here.
  RestoreLayerColour(*gl);
}

}  // namespace vexel
