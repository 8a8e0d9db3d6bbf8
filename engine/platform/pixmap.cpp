/*
 * Implements Pixmap over a shared byte buffer addressed through an offset and a pitch, so a window
 * and its parent see the same memory while each keeps its own bounds. Pixel access converts
 * between stored R, G, B, A bytes and 0xAARRGGBB; Paste moves rows with memmove, Copy and Resize
 * allocate fresh buffers, and Clear fills only width_ pixels per row so a window leaves its
 * parent's other bytes alone.
 */
#include "engine/platform/pixmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vexel::platform {

namespace {

int NonNegative(int value) { return value < 0 ? 0 : value; }

}  // namespace

Pixmap::Pixmap(int width, int height)
    : width_(NonNegative(width)), height_(NonNegative(height)), pitch_(width_ * 4) {
  pixels_ = std::make_shared<std::vector<std::uint8_t>>(
      static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_));
}

// Used by Window, which clips the rectangle to the parent before passing the offset and sizes in.
Pixmap::Pixmap(std::shared_ptr<std::vector<std::uint8_t>> pixels, std::size_t offset, int width,
               int height, int pitch, bool has_alpha)
    : pixels_(std::move(pixels)),
      offset_(offset),
      width_(width),
      height_(height),
      pitch_(pitch),
      has_alpha_(has_alpha) {}

std::uint32_t Pixmap::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = Row(y) + x * 4;
  // Stored bytes 10, 20, 30, 255 read back as 0xFF0A141E.
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
         std::uint32_t{p[2]};
}

void Pixmap::WritePixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = Row(y) + x * 4;
  p[0] = static_cast<std::uint8_t>(argb >> 16);
  p[1] = static_cast<std::uint8_t>(argb >> 8);
  p[2] = static_cast<std::uint8_t>(argb);
  p[3] = static_cast<std::uint8_t>(argb >> 24);
}

std::shared_ptr<Pixmap> Pixmap::Copy() const {
  auto copy = std::make_shared<Pixmap>(width_, height_);
  copy->has_alpha_ = has_alpha_;
  copy->Paste(*this, 0, 0);
  return copy;
}

void Pixmap::Paste(const Pixmap& source, int x, int y) {
  // The target rectangle is clipped to this pixmap; source coordinates are row - y and column - x,
  // so a paste at x = -3 starts reading the source at its fourth column.
  const int left = std::max(0, x);
  const int top = std::max(0, y);
  const int right = std::min(width_, x + source.width_);
  const int bottom = std::min(height_, y + source.height_);
  if (left >= right || top >= bottom) return;
  const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
  // A window may be pasted into its own parent: memmove handles the overlap
  // within a row, and a paste downwards walks the rows from the bottom so
  // that no source row is overwritten before it is read.
  const bool downwards = pixels_ == source.pixels_ && Row(top) > source.Row(top - y);
  for (int k = 0; k < bottom - top; ++k) {
    const int row = downwards ? bottom - 1 - k : top + k;
    std::memmove(Row(row) + left * 4, source.Row(row - y) + (left - x) * 4, bytes);
  }
}

std::shared_ptr<Pixmap> Pixmap::Window(int x, int y, int width, int height) {
  // Each edge is clamped, so a rectangle wholly outside gives a 0 by 0 window, and right and
  // bottom never fall below left and top.
  const int left = std::clamp(x, 0, width_);
  const int top = std::clamp(y, 0, height_);
  const int right = std::clamp(x + NonNegative(width), left, width_);
  const int bottom = std::clamp(y + NonNegative(height), top, height_);
  // The offset builds on the parent's own offset, so a window of a window still points into the
  // same buffer.
  const std::size_t offset =
      offset_ + static_cast<std::size_t>(top) * pitch_ + static_cast<std::size_t>(left) * 4;
  return std::shared_ptr<Pixmap>(
      new Pixmap(pixels_, offset, right - left, bottom - top, pitch_, has_alpha_));
}

void Pixmap::Clear(std::uint32_t argb) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(argb >> 16),
                                 static_cast<std::uint8_t>(argb >> 8),
                                 static_cast<std::uint8_t>(argb),
                                 static_cast<std::uint8_t>(argb >> 24)};
  // The colour is packed once into a word and then copied per pixel.
  std::uint32_t word;
  std::memcpy(&word, bytes, 4);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = Row(y);
    for (int x = 0; x < width_; ++x) std::memcpy(row + x * 4, &word, 4);
  }
}

std::shared_ptr<Pixmap> Pixmap::Resize(int width, int height) const {
  auto out = std::make_shared<Pixmap>(width, height);
  out->has_alpha_ = has_alpha_;
  // An empty source has nothing to sample, so the result stays cleared.
  if (width_ == 0 || height_ == 0) return out;
  const float step_x = static_cast<float>(width_) / static_cast<float>(out->width_);
  const float step_y = static_cast<float>(height_) / static_cast<float>(out->height_);
  for (int y = 0; y < out->height_; ++y) {
    // Shrinking 4 columns to 2 gives a step of 2, so output column 0 samples source position 0.5,
    // halfway between columns 0 and 1.
    const float sy = std::clamp((y + 0.5f) * step_y - 0.5f, 0.0f, height_ - 1.0f);
    const int y0 = static_cast<int>(sy);
    // At the last row or column the neighbour is the pixel itself, so edges repeat instead of
    // reading past the picture.
    const int y1 = std::min(y0 + 1, height_ - 1);
    const float fy = sy - y0;
    std::uint8_t* dst = out->Row(y);
    for (int x = 0; x < out->width_; ++x) {
      const float sx = std::clamp((x + 0.5f) * step_x - 0.5f, 0.0f, width_ - 1.0f);
      const int x0 = static_cast<int>(sx);
      const int x1 = std::min(x0 + 1, width_ - 1);
      const float fx = sx - x0;
      const std::uint8_t* a = Row(y0) + x0 * 4;
      const std::uint8_t* b = Row(y0) + x1 * 4;
      const std::uint8_t* c = Row(y1) + x0 * 4;
      const std::uint8_t* d = Row(y1) + x1 * 4;
      for (int k = 0; k < 4; ++k) {
        const float top = a[k] + (b[k] - a[k]) * fx;
        const float bottom = c[k] + (d[k] - c[k]) * fx;
        dst[x * 4 + k] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * fy));
      }
    }
  }
  return out;
}

PixmapPtr CreatePixmap(int width, int height) { return std::make_shared<Pixmap>(width, height); }

}  // namespace vexel::platform
