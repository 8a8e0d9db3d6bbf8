// Pixmaps: 32-bit RGBA pictures in memory, the source of every image and
// texture, and what the launcher's panels and screenshots are made of.
// Depends on nothing but the standard library. A pixmap is plain memory:
// any thread may use one that no other thread touches at the same time.
//
// Pixels are stored as bytes R, G, B, A in that order (what OpenGL's
// GL_RGBA upload takes); ReadPixel and WritePixel speak 0xAARRGGBB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vexel::platform {

class Pixmap {
 public:
  // A cleared (all zero) pixmap; negative sizes count as 0.
  Pixmap(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes from one row to the next (a window keeps its parent's pitch).
  int Pitch() const { return pitch_; }
  // The top-left pixel; rows follow every Pitch() bytes.
  std::uint8_t* Pixels() { return pixels_->data() + offset_; }
  const std::uint8_t* Pixels() const { return pixels_->data() + offset_; }
  std::uint8_t* Row(int y) { return Pixels() + static_cast<std::ptrdiff_t>(y) * pitch_; }
  const std::uint8_t* Row(int y) const {
    return Pixels() + static_cast<std::ptrdiff_t>(y) * pitch_;
  }

  // 0xAARRGGBB; outside the pixmap a read gives 0 and a write does nothing.
  std::uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, std::uint32_t argb);

  // Whether the picture carries real transparency (a PNG with an alpha
  // channel or a tRNS chunk). New pixmaps have it.
  bool HasAlpha() const { return has_alpha_; }
  void SetHasAlpha(bool has_alpha) { has_alpha_ = has_alpha; }

  // Whether a window onto these pixels, or the pixmap this is a window
  // of, may still reach them.
  bool SharesPixels() const { return pixels_.use_count() > 1; }
  // A new pixmap with its own copy of the pixels.
  std::shared_ptr<Pixmap> Copy() const;
  // Copies the source's pixels (no blending) with its top left at x, y;
  // what falls outside this pixmap is cut off.
  void Paste(const Pixmap& source, int x, int y);
  // A view of the rectangle, clipped to this pixmap, that shares its
  // pixels: writes through either show in both.
  std::shared_ptr<Pixmap> Window(int x, int y, int width, int height);
  // Sets every pixel to the colour.
  void Clear(std::uint32_t argb = 0);
  // A new pixmap of the given size, resampled bilinearly (pixel centres
  // map onto pixel centres, edges clamp).
  std::shared_ptr<Pixmap> Resize(int width, int height) const;

 private:
  Pixmap(std::shared_ptr<std::vector<std::uint8_t>> pixels, std::size_t offset, int width,
         int height, int pitch, bool has_alpha);

  std::shared_ptr<std::vector<std::uint8_t>> pixels_;
  std::size_t offset_ = 0;
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  bool has_alpha_ = true;
};

using PixmapPtr = std::shared_ptr<Pixmap>;

// A new cleared pixmap (format 32-bit RGBA, rows aligned to 4 bytes).
PixmapPtr CreatePixmap(int width, int height);

}  // namespace vexel::platform
