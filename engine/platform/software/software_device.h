// The software device: our stand-in for the small part of a Direct3D 7
// device that the game draws with. It rasterises triangle fans and strips of
// screen-space vertices (position, diffuse colour, one texture coordinate
// pair) into a 32-bit frame in memory, under a handful of render states
// (alpha test at 0.5, blending and its factors) and the states of one
// texture stage (modulate or add-smooth, wrap or clamp addressing).
//
// It follows OpenGL's pixel-centre rules: a pixel is covered when its centre
// lies inside the triangle (left and top edges inclusive), and textures are
// sampled at pixel centres, texel centres at (i + 0.5) / size; positions
// snap to 1/256 pixel. Each blend factor product is rounded to the nearest
// 1/255, and the sum clamps at 255.
//
// Draws are recorded and carried out when the frame is next read (Frame,
// ReadFrame), split by rows across worker threads; the result is the same
// pixel for pixel whatever the thread count.
//
// The frame and the textures keep their bytes in one of two orders, R, G,
// B, A or B, G, R, A, chosen when the device is made; the frame may be
// drawn into rows handed to the device (a window's own pixels). No draw
// mixes red and blue, so both orders give the same pixels, those two
// bytes swapped.
//
// Depends on pixmaps. Main thread only (the thread that owns the display);
// a device is not shared between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/platform/pixmap.h"
#include "engine/platform/software/raster_workers.h"
#include "engine/platform/software/thread_choice.h"

namespace vexel::platform {

class RowCover;

// The byte order of a device's frame and textures: R, G, B, A, as pixmaps
// keep them, or B, G, R, A, as most window surfaces keep theirs.
enum class PixelOrder { kRgba, kBgra };

// Rows that a device draws its frame into: Width() by Height() pixels in
// its order, pitch bytes (a multiple of 4) from one row to the next.
struct DrawTarget {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;
};

enum class RenderState { kAlphaTestEnable, kAlphaBlendEnable, kSrcBlend, kDestBlend };

enum BlendFactor : int {
  kBlendZero,
  kBlendOne,
  kBlendSrcColor,
  kBlendSrcAlpha,
  kBlendInvSrcAlpha,
  kBlendInvDestColor,
};

enum class TextureStageState { kColorOp, kAddress };
enum TextureOp : int { kTextureOpModulate, kTextureOpAddSmooth };
enum TextureAddress : int { kTextureWrap, kTextureClamp };

enum class Primitive { kTriangleFan, kTriangleStrip };
// Untextured vertices ignore u and v and any texture set.
enum class VertexFormat { kDiffuse, kDiffuseTex1 };

// Six 32-bit values, the layout the engine builds: position in screen
// pixels, z (unused), 0xAARRGGBB colour, texture coordinates.
struct DeviceVertex {
  float x = 0, y = 0, z = 0;
  std::uint32_t diffuse = 0xffffffffu;
  float u = 0, v = 0;
};

// A texture held by the device: power-of-two sides, texels in the order
// of the device that draws it, sampled bilinearly when filtered, else nearest. A border of
// one texel repeats the edges, so most samples need no clamping.
//
// A mipmapped texture also holds its smaller levels (mip_levels.h), down
// to 1 by 1, and a draw that shrinks it samples them as OpenGL's
// minification filters do: filtered, the two levels about the draw's
// level of detail, mixed by its fraction (linear-mipmap-linear);
// unfiltered, the nearest level (nearest-mipmap-nearest).
class Surface {
 public:
  // The pixmap's sides must be powers of two (the image layer pads them).
  // order: the drawing device's (the pixmap's bytes are R, G, B, A).
  Surface(const Pixmap& pixels, bool filtered, bool mipmapped = false,
          PixelOrder order = PixelOrder::kRgba);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Filtered() const { return filtered_; }
  // Level 0 is the surface itself; 1 unless mipmapped.
  int LevelCount() const { return static_cast<int>(levels_.size()) + 1; }
  // Level k in 0..LevelCount() - 1, a surface of its own.
  const Surface& Level(int k) const { return k == 0 ? *this : *levels_[k - 1]; }
  // Texel (x, y) for x in -1..Width() and y in -1..Height(), in the
  // surface's byte order.
  std::uint32_t Texel(int x, int y) const { return Origin()[y * Stride() + x]; }
  const std::uint32_t* Origin() const { return texels_.data() + Stride() + 1; }
  int Stride() const { return width_ + 2; }
  // The columns x from which a bilinear sample of rows y, y + 1 may take a
  // texel with alpha above 0, for y in -1..Height() - 1: outside them all
  // four texels are clear. first > last where the rows are wholly clear.
  std::pair<int, int> Visible(int y) const { return visible_[y + 1]; }
  // Whether every texel of every level has alpha 255, so that a sample,
  // filtered or mixed between levels, is opaque too.
  bool Opaque() const { return opaque_; }
  // The texels once more, each column laid out as a row: column x's
  // texel y at Columns()[x * ColumnStride() + y], its first
  // kColumnRepeat texels repeated after its last, so that loads of sixteen
  // neighbours run on over the wrap. Made on first use, by whichever
  // thread asks first: only textures drawn down their columns need it.
  static constexpr int kColumnRepeat = 16;
  const std::uint32_t* Columns() const;
  int ColumnStride() const { return height_ + kColumnRepeat; }
  // The top-left width x height texels (at most the surface's) as a new
  // pixmap, in the pixmap's order R, G, B, A whatever the surface's.
  PixmapPtr ReadPixels(int width, int height) const;

 private:
  friend class SoftwareDevice;

  int width_;
  int height_;
  bool filtered_;
  PixelOrder order_;
  std::vector<std::uint32_t> texels_;
  // Per pair of rows y, y + 1 from y = -1: the sample columns whose texels
  // may not be all clear.
  std::vector<std::pair<int, int>> visible_;
  bool opaque_ = true;
  mutable std::once_flag columns_made_;
  mutable std::vector<std::uint32_t> columns_;
  // Levels 1 and on, when mipmapped.
  std::vector<std::unique_ptr<const Surface>> levels_;
};

using SurfacePtr = std::shared_ptr<Surface>;

class SoftwareDevice {
 public:
  // A frame of the given size, cleared to opaque black; all states at
  // their defaults (no alpha test, no blending, factors ONE and ZERO,
  // modulate, no texture) and addressing clamped, as OpenGL textures start.
  // threads 0 draws on the calling thread alone while that is quick and
  // shares a flush with up to one thread per processor (8 at most) only
  // once one thread would take a good part of a frame; a count above 0
  // shares every flush whose rows are worth it among that many. The frame
  // is the device's own, in the given order; its textures must be made in
  // that order too.
  SoftwareDevice(int width, int height, int threads = 0, PixelOrder order = PixelOrder::kRgba);
  ~SoftwareDevice();

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Threads() const { return workers_->Count(); }
  PixelOrder Order() const { return order_; }
  // Finishes what was recorded, then draws with this many threads from now
  // on (0: as the constructor's 0).
  void SetThreads(int threads);

  // False once the device has lost its frame (the display closed): draws
  // are then refused, and rows handed over by SetTarget are let go of
  // unread.
  bool Valid() const { return valid_; }
  void Invalidate();

  void SetRenderState(RenderState state, int value);
  int GetRenderState(RenderState state) const;
  // Stage 0 is the only stage; other stages are ignored.
  void SetTextureStageState(int stage, TextureStageState state, int value);
  int GetTextureStageState(int stage, TextureStageState state) const;
  void SetTexture(int stage, SurfacePtr surface);
  const SurfacePtr& Texture() const { return texture_; }

  // Draws count vertices as a fan (1, i, i+1) or strip (i, i+1, i+2),
  // under the states as they are now. Fewer than 3 vertices, or an invalid
  // device, draw nothing.
  void DrawPrimitive(Primitive primitive, VertexFormat format, const DeviceVertex* vertices,
                     int count);

  // Fills the whole frame with 0xAARRGGBB.
  void Clear(std::uint32_t argb);

  // Draws from now on into the given rows, which first get the frame as
  // drawn so far (what is recorded stays recorded); null pixels go back to
  // the device's own frame, which gets it back. The rows must stay until
  // the next SetTarget or Invalidate.
  void SetTarget(DrawTarget target);
  // Carries out what was recorded: the rows that hold the finished frame,
  // in the device's order.
  DrawTarget Finish();

  // The finished frame: bytes R, G, B, A per pixel, rows of Width() pixels
  // (a copy, where the device draws in the other order or elsewhere).
  const std::uint32_t* Frame();
  // A copy of the finished frame as a pixmap.
  PixmapPtr ReadFrame();

 private:
  // A job set up for drawing.
  struct Triangle;
  struct Job {
    bool clear = false;
    // Colours in the frame's order.
    std::uint32_t clear_colour = 0;
    DeviceVertex vertices[3];
    bool textured = false;
    bool alpha_test = false;
    bool blend = false;
    int src_blend = kBlendOne;
    int dest_blend = kBlendZero;
    int color_op = kTextureOpModulate;
    int address = kTextureClamp;
    SurfacePtr texture;
  };

  void Record(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c,
              bool textured);
  void Flush();
  // Whether the job's pixels owe nothing to the frame under them.
  static bool Opaque(const Job& job);
  // The rows first .. end - 1 that the job may touch.
  static std::pair<int, int> RowsOf(const Job& job, int height);
  // rows: the job's RowsOf.
  static Triangle SetUp(const Job& job, std::pair<int, int> rows);
  // Draws the triangle's pixels in rows row_begin .. row_end - 1, one band
  // of rows at most, marking them in cover where one is given.
  void DrawRows(const Triangle& triangle, int row_begin, int row_end,
                RowCover* cover = nullptr);
  // Row y of the frame where it is drawn.
  std::uint32_t* Row(int y) const { return rows_ + static_cast<std::ptrdiff_t>(y) * row_pixels_; }

  int width_;
  int height_;
  bool valid_ = true;
  PixelOrder order_;
  std::vector<std::uint32_t> frame_;
  // Where the frame is drawn: the frame_ itself, or rows handed over, their
  // pitch in pixels.
  std::uint32_t* rows_;
  std::ptrdiff_t row_pixels_;
  // Frame's copy in R, G, B, A, where the frame is not.
  std::vector<std::uint32_t> read_back_;
  std::vector<Job> jobs_;
  // A flush's jobs set up and the rows of each, and per band of rows the
  // indices of the jobs that touch it: band b's run from
  // band_jobs_[band_starts_[b]] up to band_starts_[b + 1].
  std::vector<Triangle> triangles_;
  std::vector<std::pair<int, int>> job_rows_;
  std::vector<int> band_starts_, band_jobs_, band_fill_;
  std::unique_ptr<RasterWorkers> workers_;
  // Threads chosen by the cost of a flush (threads 0), learnt from the
  // time each worker spent on the flushes drawn.
  bool automatic_threads_ = false;
  ThreadChoice thread_choice_;
  std::vector<double> busy_ns_;
  bool alpha_test_ = false;
  bool blend_ = false;
  int src_blend_ = kBlendOne;
  int dest_blend_ = kBlendZero;
  int color_op_ = kTextureOpModulate;
  int address_ = kTextureClamp;
  SurfacePtr texture_;
};

}  // namespace vexel::platform
