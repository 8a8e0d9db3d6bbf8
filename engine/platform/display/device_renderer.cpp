/*
 * Adapts the Renderer interface to the software device. Frames become shared Surfaces built from
 * pixmaps with the filter and mipmap flags. Quads and polygons are drawn as triangle fans whose
 * vertices all carry the stored vertex colour, and a frame is bound as the device's texture in
 * slot 0 just before it is drawn.
 */
#include "engine/platform/display/device_renderer.h"

#include <vector>

#include "engine/platform/display/image_flags.h"

namespace vexel::platform {

DeviceRenderer::DeviceRenderer(int width, int height, PixelOrder order)
    : device_(width, height, 0, order) {}

void DeviceRenderer::SetActiveFrame(DeviceTextureFrame* frame) {
  device_.SetTexture(0, frame != nullptr ? frame->GetSurface() : nullptr);
}

std::unique_ptr<TextureFrame> DeviceRenderer::CreateFrame(const Pixmap& pixels,
                                                          std::array<float, 4> uv, int flags,
                                                          std::uint32_t display_serial) {
  auto surface = std::make_shared<Surface>(pixels, (flags & kFilteredImage) != 0,
                                           (flags & kMipmappedImage) != 0, device_.Order());
  return std::make_unique<DeviceTextureFrame>(display_serial, std::move(surface), uv);
}

void DeviceRenderer::SetBlend(int mode) {
  // Only modes 2 and 3 change state. Both turn alpha testing off; mode 3 blends source alpha over
  // inverse source alpha, and mode 2 turns blending off.
  if (mode != 2 && mode != 3) return;
  device_.SetRenderState(RenderState::kAlphaTestEnable, 0);
  device_.SetRenderState(RenderState::kAlphaBlendEnable, mode == 3 ? 1 : 0);
  if (mode == 3) {
    device_.SetRenderState(RenderState::kSrcBlend, kBlendSrcAlpha);
    device_.SetRenderState(RenderState::kDestBlend, kBlendInvSrcAlpha);
  }
}

void DeviceRenderer::DrawFrame(TextureFrame& frame, const std::array<float, 8>& corners,
                               const std::array<float, 4>& uv) {
  // A frame made by another renderer is not a device frame and is skipped.
  auto* device_frame = dynamic_cast<DeviceTextureFrame*>(&frame);
  if (device_frame == nullptr) return;
  // Corners run in fan order, so the vertices take (u0,v0), (u1,v0), (u1,v1), (u0,v1); with uv
  // {0,0,1,1}, the third corner samples (1,1).
  const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  DeviceVertex quad[4];
  for (int k = 0; k < 4; ++k) {
    quad[k] = DeviceVertex{corners[k * 2], corners[k * 2 + 1], 0, colour_, us[k], vs[k]};
  }
  SetActiveFrame(device_frame);
  device_.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad, 4);
}

void DeviceRenderer::DrawPoly(const float* xy, int points) {
  // xy holds points x,y pairs; fewer than three points enclose no area.
  if (points < 3) return;
  std::vector<DeviceVertex> fan(static_cast<std::size_t>(points));
  for (int k = 0; k < points; ++k) {
    fan[k] = DeviceVertex{xy[k * 2], xy[k * 2 + 1], 0, colour_, 0, 0};
  }
  device_.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, fan.data(), points);
}

}  // namespace vexel::platform
