// The Direct3D 7 set of the engine's drawing operations, on the software
// device of the drawing layer.
#include <vector>

#include "engine/platform/display/device_renderer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/numbers.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"

namespace vexel {

namespace {

using platform::DeviceRenderer;
using platform::DeviceTextureFrame;
using platform::DeviceVertex;
using platform::TextureFrame;

// Returns the current software-device renderer only while it reports itself valid, so each DX
// operation below treats a null result as no usable device and returns without drawing.
DeviceRenderer* Driver() {
  DeviceRenderer* driver = platform::CurrentDeviceRenderer();
  return driver != nullptr && driver->Valid() ? driver : nullptr;
}

// Null for a null frame or for a frame of the OpenGL back end, since dynamic_cast yields null for
// a pointer of another dynamic type; callers skip on that null.
DeviceTextureFrame* DeviceFrame(TextureFrame* frame) {
  return dynamic_cast<DeviceTextureFrame*>(frame);
}

// Alpha test and blending are always written, but the source and dest factors only when blending
// is on, so modes 1 and 2 leave the device's earlier factors in place, unused.
void SetBlendStates(platform::SoftwareDevice& device, bool alpha_test, bool blend, int source,
                    int dest) {
  device.SetRenderState(platform::RenderState::kAlphaTestEnable, alpha_test ? 1 : 0);
  device.SetRenderState(platform::RenderState::kAlphaBlendEnable, blend ? 1 : 0);
  if (!blend) return;
  device.SetRenderState(platform::RenderState::kSrcBlend, source);
  device.SetRenderState(platform::RenderState::kDestBlend, dest);
}

// Sets stage 0's texture addressing: DrawQuadBeginDX passes wrap and DrawQuadEndDX passes clamp.
void SetAddress(int address) {
  if (DeviceRenderer* driver = Driver()) {
    driver->Device().SetTextureStageState(0, platform::TextureStageState::kAddress, address);
  }
}

}  // namespace

void VEXEL2D_DRIVER::SetBlendDX(int mode) {
  // ActiveBlend is recorded before the device check, so a mode set while no device is valid counts
  // as applied, and a later call with that same mode returns here without touching the device.
  if (mode == ActiveBlend) return;
  ActiveBlend = mode;
  DeviceRenderer* driver = Driver();
  if (driver == nullptr) return;
  platform::SoftwareDevice& device = driver->Device();
  switch (mode) {
    case 1: SetBlendStates(device, true, false, 0, 0); break;
    case 2: SetBlendStates(device, false, false, 0, 0); break;
    case 3:
      SetBlendStates(device, false, true, platform::kBlendSrcAlpha, platform::kBlendInvSrcAlpha);
      break;
    case 4:
      SetBlendStates(device, false, true, platform::kBlendSrcAlpha, platform::kBlendOne);
      break;
    case 5:
      SetBlendStates(device, false, true, platform::kBlendZero, platform::kBlendSrcColor);
      break;
    case 6:
      SetBlendStates(device, false, true, platform::kBlendInvDestColor, platform::kBlendSrcAlpha);
      break;
    default: break;  // mode 7 is OpenGL's own; the device keeps what it has
  }
}

void VEXEL2D_DRIVER::ValidateDX(TextureFrame* frame) {
  // A frame of the other back end becomes null through DeviceFrame, and the device then draws
  // untextured.
  if (DeviceRenderer* driver = Driver()) driver->SetActiveFrame(DeviceFrame(frame));
}

void VEXEL2D_DRIVER::SetUVDX(TextureFrame* frame, const TextureRect& uv) {
  if (DeviceTextureFrame* device_frame = DeviceFrame(frame)) device_frame->SetUV(uv);
}

TextureRect VEXEL2D_DRIVER::GetUVDX(TextureFrame* frame) {
  DeviceTextureFrame* device_frame = DeviceFrame(frame);
  // A frame the cast rejects reads as all zeros.
  return device_frame != nullptr ? device_frame->GetUV() : TextureRect{};
}

// Resets the frame to its whole texture: left 0, top 0, right 1, bottom 1.
void VEXEL2D_DRIVER::ResetUVDX(TextureFrame* frame) { SetUVDX(frame, {0, 0, 1, 1}); }

void VEXEL2D_DRIVER::UseCustomPolyDX(platform::Image* image) {
  Vexel2D::UseTransform();
  DeviceRenderer* driver = Driver();
  if (image == nullptr) {
    if (driver != nullptr) driver->SetActiveFrame(nullptr);
    return;
  }
  // The driver's current draw colour becomes the vertex colour of every DrawQuadDX corner until
  // the next UseCustomPolyDX with an image.
  if (driver != nullptr) SavedTexture.vertex_colour = driver->DrawColour();
  // With a handle of (8, 4) and a 16 x 8 image, the corners run from (-8, -4) to (8, 4), so the
  // image is drawn around its handle.
  PolyBase = Vexel2D::VertexCoords(-image->HandleX(), -image->HandleY(),
                                   static_cast<float>(image->Width()),
                                   static_cast<float>(image->Height()));
}

// Nothing is put back here; the vertex colour that UseCustomPolyDX saved stays in SavedTexture.
void VEXEL2D_DRIVER::DisableCustomPolyDX() {}

void VEXEL2D_DRIVER::DrawQuadBeginDX() { SetAddress(platform::kTextureWrap); }

void VEXEL2D_DRIVER::DrawQuadEndDX() { SetAddress(platform::kTextureClamp); }

void VEXEL2D_DRIVER::DrawQuadDX(float l, float t, float r, float b, float x, float y) {
  DeviceRenderer* driver = Driver();
  if (driver == nullptr) return;
  const TransformCopy& m = DrawTransform;
  // Corner k takes (us[k], vs[k]): (l, t) top left, (r, t) top right, (r, b) bottom right, (l, b)
  // bottom left, matching the corner order of QuadCorners.
  const float us[4] = {l, r, r, l};
  const float vs[4] = {t, t, b, b};
  DeviceVertex fan[4];
  for (int k = 0; k < 4; ++k) {
    const float cx = PolyQuad[k * 2], cy = PolyQuad[k * 2 + 1];
    // Each corner goes through the matrix held in DrawTransform and is offset by (x, y) rather
    // than by DrawTransform's origin; z is 0.
    fan[k] = DeviceVertex{cx * m.ix + cy * m.iy + x,
                          cx * m.jx + cy * m.jy + y,
                          0,
                          SavedTexture.vertex_colour,
                          us[k],
                          vs[k]};
  }
  // Four corners in this order make a fan of two triangles, 0-1-2 and 0-2-3.
  driver->Device().DrawPrimitive(platform::Primitive::kTriangleFan,
                                 platform::VertexFormat::kDiffuseTex1, fan, 4);
}

void VEXEL2D_DRIVER::DrawPolyColorDX(std::span<const float> points,
                                     std::span<const std::uint32_t> colours) {
  DeviceRenderer* driver = Driver();
  // Integer division ignores an odd trailing value in points.
  const std::size_t count = points.size() / 2;
  // A fan needs at least three corners, and each point reads a colour of its own.
  if (driver == nullptr || count < 3 || colours.size() < count) return;
  const TransformCopy& m = DrawTransform;
  const float alpha = platform::GetAlpha();
  std::vector<DeviceVertex> fan(count);
  for (std::size_t k = 0; k < count; ++k) {
    const float px = points[k * 2], py = points[k * 2 + 1];
    // Only the alpha byte is scaled: a colour alpha of 0x80 (128) with a layer alpha of 0.5 gives
    // Trunc(64.0) = 64, while red, green and blue pass through unchanged.
    const auto a = static_cast<std::uint32_t>(Trunc(static_cast<float>(colours[k] >> 24) * alpha));
    // Unlike DrawQuadDX, points are offset by DrawTransform's own origin.
    fan[k] = DeviceVertex{px * m.ix + py * m.iy + m.x,
                          px * m.jx + py * m.jy + m.y,
                          0,
                          a << 24 | (colours[k] & 0xffffffu),
                          0,
                          0};
  }
  driver->Device().DrawPrimitive(platform::Primitive::kTriangleFan,
                                 platform::VertexFormat::kDiffuse, fan.data(),
                                 static_cast<int>(count));
}

}  // namespace vexel
