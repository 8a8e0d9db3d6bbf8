// Texture frames: one frame of an image as the open display holds it. The
// engine's own back-end code reaches through them to the texture itself:
// on OpenGL the texture name and the texture coordinates left, top, right,
// bottom; on the software device the surface and its four corner vertices,
// whose u and v are the coordinates. A frame belongs to the display that
// made it (its serial); the image layer remakes frames of a closed display.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/platform/pixmap.h"
#include "engine/platform/software/software_device.h"

namespace vexel::platform {

class TextureFrame {
 public:
  explicit TextureFrame(std::uint32_t display_serial) : display_serial_(display_serial) {}
  virtual ~TextureFrame() = default;
  TextureFrame(const TextureFrame&) = delete;
  TextureFrame& operator=(const TextureFrame&) = delete;

  // Texture coordinates left, top, right, bottom of what the frame draws.
  virtual void SetUV(const std::array<float, 4>& uv) = 0;
  virtual std::array<float, 4> GetUV() const = 0;

  std::uint32_t DisplaySerial() const { return display_serial_; }

  // Whether the texture keeps its pixels in memory we can read back, so
  // that its image need not keep a second copy of them.
  virtual bool KeepsPixels() const { return false; }
  // The texture's top-left width x height pixels as a new pixmap; null
  // where KeepsPixels() is false.
  virtual std::shared_ptr<Pixmap> ReadPixels(int, int) const { return nullptr; }

 private:
  std::uint32_t display_serial_;
};

class GlTextureFrame : public TextureFrame {
 public:
  // release deletes the texture name, if its context still lives.
  GlTextureFrame(std::uint32_t display_serial, unsigned name, std::array<float, 4> uv,
                 std::function<void(unsigned)> release)
      : TextureFrame(display_serial), name_(name), uv_(uv), release_(std::move(release)) {}
  ~GlTextureFrame() override {
    if (release_) release_(name_);
  }

  void SetUV(const std::array<float, 4>& uv) override { uv_ = uv; }
  std::array<float, 4> GetUV() const override { return uv_; }
  unsigned Name() const { return name_; }

 private:
  unsigned name_;
  std::array<float, 4> uv_;
  std::function<void(unsigned)> release_;
};

class DeviceTextureFrame : public TextureFrame {
 public:
  DeviceTextureFrame(std::uint32_t display_serial, SurfacePtr surface, std::array<float, 4> uv)
      : TextureFrame(display_serial), surface_(std::move(surface)) {
    DeviceTextureFrame::SetUV(uv);
  }

  // Corners top left, top right, bottom right, bottom left.
  void SetUV(const std::array<float, 4>& uv) override {
    vertices_[0].u = uv[0], vertices_[0].v = uv[1];
    vertices_[1].u = uv[2], vertices_[1].v = uv[1];
    vertices_[2].u = uv[2], vertices_[2].v = uv[3];
    vertices_[3].u = uv[0], vertices_[3].v = uv[3];
  }
  // The left and top of the first corner, the right of the second and the
  // bottom of the third.
  std::array<float, 4> GetUV() const override {
    return {vertices_[0].u, vertices_[0].v, vertices_[1].u, vertices_[2].v};
  }

  const SurfacePtr& GetSurface() const { return surface_; }
  bool KeepsPixels() const override { return true; }
  std::shared_ptr<Pixmap> ReadPixels(int width, int height) const override {
    return surface_->ReadPixels(width, height);
  }
  std::array<DeviceVertex, 4>& Vertices() { return vertices_; }
  const std::array<DeviceVertex, 4>& Vertices() const { return vertices_; }

 private:
  SurfacePtr surface_;
  std::array<DeviceVertex, 4> vertices_;
};

}  // namespace vexel::platform
