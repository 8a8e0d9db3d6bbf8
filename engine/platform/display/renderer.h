// The seam between the drawing layer and a back end: what one open display
// does for the layer's own drawing. Two implementations: the software
// device (device_renderer.h) and OpenGL (sdl/gl_renderer.h). The engine's
// own back-end code goes past this seam on purpose, through
// DeviceRenderer and GlCalls. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/platform/pixmap.h"
#include "engine/platform/display/texture_frame.h"

namespace vexel::platform {

enum class GraphicsDriver { kDirectX, kOpenGl };

class DeviceRenderer;
class GlCalls;

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual GraphicsDriver Driver() const = 0;
  // A texture of the padded, power-of-two pixels; uv is the part that
  // holds the picture. flags are image flags (filtered, mipmapped).
  virtual std::unique_ptr<TextureFrame> CreateFrame(const Pixmap& pixels,
                                                    std::array<float, 4> uv, int flags,
                                                    std::uint32_t display_serial) = 0;
  // Drawing state, applied to the back end at once.
  virtual void SetBlend(int mode) = 0;
  virtual void SetColour(std::uint32_t argb) = 0;
  // The whole back buffer to opaque black.
  virtual void Clear() = 0;
  // A textured quad, corners (x, y) in frame pixels in the order top left,
  // top right, bottom right, bottom left; uv left, top, right, bottom.
  virtual void DrawFrame(TextureFrame& frame, const std::array<float, 8>& corners,
                         const std::array<float, 4>& uv) = 0;
  // A filled, untextured polygon (a fan from its first point).
  virtual void DrawPoly(const float* xy, int points) = 0;
  // The back buffer as a 1024x768 (frame-sized) pixmap.
  virtual PixmapPtr ReadFrame() = 0;

  virtual DeviceRenderer* AsDevice() { return nullptr; }
  virtual GlCalls* AsGl() { return nullptr; }
};

}  // namespace vexel::platform
