// The drawing layer's back end on the software device, and the 2D driver
// that the engine's own software-device code talks to: it keeps the vertex
// colour of the drawing state and the active texture frame, and hands out
// the device for render and texture stage states and primitives.
// Depends on the software device. Main thread only.
#pragma once

#include <cstdint>

#include "engine/platform/display/renderer.h"
#include "engine/platform/software/software_device.h"

namespace vexel::platform {

class DeviceRenderer : public Renderer {
 public:
  // order: the device's frame and textures (software_device.h).
  DeviceRenderer(int width, int height, PixelOrder order = PixelOrder::kRgba);

  SoftwareDevice& Device() { return device_; }
  // False once the display that owns the device has closed.
  bool Valid() const { return device_.Valid(); }
  // Makes the frame's surface the device's texture; null draws untextured.
  void SetActiveFrame(DeviceTextureFrame* frame);
  // The drawing state's colour and alpha as a vertex colour, 0xAARRGGBB.
  std::uint32_t DrawColour() const { return colour_; }

  GraphicsDriver Driver() const override { return GraphicsDriver::kDirectX; }
  std::unique_ptr<TextureFrame> CreateFrame(const Pixmap& pixels, std::array<float, 4> uv,
                                            int flags, std::uint32_t display_serial) override;
  void SetBlend(int mode) override;
  void SetColour(std::uint32_t argb) override { colour_ = argb; }
  void Clear() override { device_.Clear(0xff000000u); }
  void DrawFrame(TextureFrame& frame, const std::array<float, 8>& corners,
                 const std::array<float, 4>& uv) override;
  void DrawPoly(const float* xy, int points) override;
  PixmapPtr ReadFrame() override { return device_.ReadFrame(); }
  DeviceRenderer* AsDevice() override { return this; }

 private:
  SoftwareDevice device_;
  std::uint32_t colour_ = 0xffffffffu;
};

}  // namespace vexel::platform
