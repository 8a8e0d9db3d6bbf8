#include "engine/platform/software/software_device.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <tuple>
#include <utility>

#include <immintrin.h>

#include "engine/platform/software/mip_levels.h"
#include "engine/platform/software/row_cover.h"
#include "engine/platform/software/software_raster.h"
#include "engine/platform/software/span_fills.h"
#include "engine/platform/software/wide_steps.h"

namespace vexel::platform {

namespace {

std::uint32_t SwapRedBlue(std::uint32_t pixel) {
  return (pixel & 0xff00ff00u) | ((pixel >> 16) & 0xffu) | ((pixel & 0xffu) << 16);
}

// 0xAARRGGBB, whose bytes in memory are B, G, R, A, to the given order.
std::uint32_t ToFrameOrder(std::uint32_t argb, PixelOrder order) {
  return order == PixelOrder::kBgra ? argb : SwapRedBlue(argb);
}

// Rows of width pixels from one place to another, their pitches in pixels.
void CopyRows(const std::uint32_t* from, std::ptrdiff_t from_pixels, std::uint32_t* to,
              std::ptrdiff_t to_pixels, int width, int height, bool swap_red_blue) {
  for (int y = 0; y < height; ++y, from += from_pixels, to += to_pixels) {
    if (!swap_red_blue) {
      std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
      continue;
    }
    for (int x = 0; x < width; ++x) to[x] = SwapRedBlue(from[x]);
  }
}

bool KnownFactor(int factor) { return factor >= kBlendZero && factor <= kBlendInvDestColor; }

// Rounds v up or down to a whole number, for |v| below 2^31: the
// conversion truncates toward zero, and a comparison settles the rest.
int CeilToInt(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i ? 1 : 0);
}

int FloorToInt(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i ? 1 : 0);
}

// Pixels lead .. keep - 1 of a span whose samples step from s by ds on one
// pair of texel rows take in every pixel whose column lies in visible
// (first, last); the rest sample only clear texels. Pixels left out must
// change nothing, so the bounds are found by a multiply with inverse_ds
// (1 / ds) and widened by one: its rounding moves a quotient far less than
// a pixel. The span stays within the surface, so its coordinates never wrap.
std::pair<int, int> VisiblePixels(std::int64_t s, std::int64_t ds, double inverse_ds, int count,
                                  std::pair<int, int> visible) {
  const std::int64_t low = std::int64_t{visible.first} * 65536 - s;
  const std::int64_t high = (std::int64_t{visible.second} + 1) * 65536 - s;
  // Pixel i is visible when low <= i * ds < high.
  int lead = 0, keep = count;
  const auto quotient = [count, inverse_ds](std::int64_t a) {
    return std::clamp(static_cast<double>(a) * inverse_ds, -2.0, count + 1.0);
  };
  if (ds > 0) {
    lead = CeilToInt(quotient(low)) - 1;
    keep = CeilToInt(quotient(high)) + 1;
  } else if (ds < 0) {
    lead = FloorToInt(quotient(high));
    keep = FloorToInt(quotient(low)) + 2;
  } else if (low > 0 || high <= 0) {
    keep = 0;
  }
  return {std::clamp(lead, 0, count), std::clamp(keep, 0, count)};
}

// Shorter runs are not worth a span of their own.
constexpr int kMinInsideRun = 16;

// Limits for fixed-point conversion, so absurd coordinates stay defined.
constexpr double kFixedLimit = 1.5e9;

std::int32_t ToFixed(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value * 65536.0, -kFixedLimit, kFixedLimit));
}

// An attribute as a plane over the screen: value = at + ddx * x + ddy * y.
struct Plane {
  double at = 0, ddx = 0, ddy = 0;
};

struct Setup {
  double x0, y0, e1x, e1y, e2x, e2y, inverse_area;
  Plane Of(double a0, double a1, double a2) const {
    const double d1 = a1 - a0, d2 = a2 - a0;
    Plane plane;
    plane.ddx = (d1 * e2y - d2 * e1y) * inverse_area;
    plane.ddy = (d2 * e1x - d1 * e2x) * inverse_area;
    plane.at = a0 - plane.ddx * x0 - plane.ddy * y0;
    return plane;
  }
};

// Byte k of a colour in the frame's order.
double Channel(std::uint32_t colour, int k) {
  return static_cast<double>((colour >> (8 * k)) & 0xffu);
}

// Two rows' set-up at once, in the two lanes of an SSE2 register: the same
// operations on the same values as the scalar forms above, so the same
// results, lane by lane.
using Pair = __m128d;

// CeilToInt and FloorToInt, as doubles.
Pair CeilPair(Pair v) {
  const Pair whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(v));
  return _mm_add_pd(whole, _mm_and_pd(_mm_cmpgt_pd(v, whole), _mm_set1_pd(1.0)));
}

Pair FloorPair(Pair v) {
  const Pair whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(v));
  return _mm_sub_pd(whole, _mm_and_pd(_mm_cmplt_pd(v, whole), _mm_set1_pd(1.0)));
}

// std::min(a, b) and std::max(a, b): b only where it is below (above) a.
Pair MinPair(Pair a, Pair b) { return _mm_min_pd(b, a); }
Pair MaxPair(Pair a, Pair b) { return _mm_max_pd(b, a); }

Pair AtPair(const Plane& plane, Pair x, Pair y) {
  return _mm_add_pd(_mm_add_pd(_mm_set1_pd(plane.at), _mm_mul_pd(_mm_set1_pd(plane.ddx), x)),
                    _mm_mul_pd(_mm_set1_pd(plane.ddy), y));
}

// ToFixed of both lanes, into out[0] and out[1]. Values known to be
// numbers well within the limits (kNear) skip the tests, which would
// change none of them.
template <bool kNear = false>
void ToFixedPair(Pair value, std::int32_t* out) {
  Pair scaled = _mm_mul_pd(value, _mm_set1_pd(65536.0));
  if constexpr (!kNear) {
    scaled = _mm_and_pd(scaled, _mm_cmpord_pd(scaled, scaled));  // NaN is 0
    scaled = _mm_min_pd(_mm_max_pd(scaled, _mm_set1_pd(-kFixedLimit)), _mm_set1_pd(kFixedLimit));
  }
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_cvttpd_epi32(scaled));
}

// Whether a plane's values at the triangle's pixel centres, whose x and y
// lie within reach of 0, are numbers far enough within ToFixed's limits
// (about 22888) to need no tests: each value, and its roundings, is at
// most the sum of its terms' sizes. False for planes that are not numbers.
bool Near(const Plane& plane, double x_reach, double y_reach, double offset = 0) {
  constexpr double kNearLimit = 1e4;
  return std::abs(plane.at) + std::abs(plane.ddx) * x_reach + std::abs(plane.ddy) * y_reach +
             std::abs(offset) <
         kNearLimit;
}

// v - floor(v / size) * size: a texture coordinate brought into its first
// repeat. Quotients past the 32-bit range take the library's floor.
Pair WrapPair(Pair v, double size) {
  const Pair repeats = _mm_div_pd(v, _mm_set1_pd(size));
  const Pair limit = _mm_set1_pd(2147483647.0);
  const Pair magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), repeats);
  Pair floor;
  if (_mm_movemask_pd(_mm_cmplt_pd(magnitude, limit)) == 3) {
    floor = FloorPair(repeats);
  } else {
    double lanes[2];
    _mm_storeu_pd(lanes, repeats);
    floor = _mm_setr_pd(std::floor(lanes[0]), std::floor(lanes[1]));
  }
  return _mm_sub_pd(v, _mm_mul_pd(floor, _mm_set1_pd(size)));
}

// The mip level a draw samples and the share, 0..255 out of 256, of the
// next smaller one mixed in, picked as OpenGL (Mesa's llvmpipe) picks
// them. The level of detail is log2 of the longer of the texel steps
// (level 0's) along a pixel row and down a pixel column, which llvmpipe
// takes as half the log2 of its square, log2 taken as the exponent plus
// the mantissa's fraction, in single precision. At 0 and below the draw
// is magnified and samples level 0. Filtered, the levels on either side
// mix by the fraction, cut to 1/256 (linear-mipmap-linear); unfiltered,
// the nearest level alone (nearest-mipmap-nearest).
struct LevelPick {
  int level = 0;
  int weight = 0;
};

LevelPick PickLevel(const Surface& surface, const Setup& setup, const DeviceVertex& a,
                    const DeviceVertex& b, const DeviceVertex& c) {
  const float width = static_cast<float>(surface.Width());
  const float height = static_cast<float>(surface.Height());
  const Plane s = setup.Of(a.u * width, b.u * width, c.u * width);
  const Plane t = setup.Of(a.v * height, b.v * height, c.v * height);
  const auto dsdx = static_cast<float>(s.ddx), dtdx = static_cast<float>(t.ddx);
  const auto dsdy = static_cast<float>(s.ddy), dtdy = static_cast<float>(t.ddy);
  const float square = std::max(dsdx * dsdx + dtdx * dtdx, dsdy * dsdy + dtdy * dtdy);
  const int last = surface.LevelCount() - 1;
  // NaN steps draw as magnified.
  if (!(square > 1.0f)) return {};
  if (!std::isfinite(square)) return {last, 0};
  int exponent = 0;
  const float mantissa = std::frexp(square, &exponent);  // in [0.5, 1)
  const float lod = 0.5f * (static_cast<float>(exponent - 1) + (2.0f * mantissa - 1.0f));
  if (!surface.Filtered()) {
    const int nearest = lod <= 0.5f ? 0 : static_cast<int>(std::ceil(lod + 0.5f)) - 1;
    return {std::min(nearest, last), 0};
  }
  const int level = static_cast<int>(lod);
  if (level >= last) return {last, 0};
  return {level, static_cast<int>((lod - static_cast<float>(level)) * 256.0f)};
}

}  // namespace

// A job set up for drawing: everything that stays the same from row to row.
struct SoftwareDevice::Triangle {
  // Rows row_first .. row_end - 1 hold pixels of the job; none when empty.
  int row_first = 0, row_end = 0;
  bool clear = false;
  std::uint32_t clear_colour = 0;
  bool textured = false, gouraud = false, wrap = false, filtered = false;
  // Whether pixels whose samples are wholly clear leave the frame as it is,
  // so that span ends made of them can be skipped.
  bool skip_clear = false;
  // Whether the blend only copies the shaded pixels into the frame.
  bool copies = false;
  // Whether every pixel drawn owes nothing to the frame under it (Opaque).
  bool opaque = false;
  const Surface* texture = nullptr;
  raster::ShadeSpan span;
  Plane colour[4], s, t;
  double texel_offset = 0;
  raster::ShadeFunction shade = nullptr, shade_inside = nullptr;
  // For spans down a texel column; null where no span of the job can be.
  raster::ShadeFunction shade_column = nullptr;
  raster::BlendFunction blend = nullptr;
  // blend for spans that leave room in their row for a whole last step.
  raster::BlendFunction blend_in_row = nullptr;
  // An untextured shade, and shade_column, followed by blend in one pass;
  // null where no such fill is, and the two run in turn.
  raster::FillFunction fill = nullptr, fill_column = nullptr;
  // fill over a band's rows at once, where there is one.
  raster::FillRowsFunction fill_rows = nullptr;
  // For the spans that are NearColumn; null where no span of the job can be
  // or no fill takes them, and the other kernels draw them.
  raster::FillFunction fill_near_column = nullptr;
  // The second level of a draw between two mip levels (span.levels);
  // null for all other draws, which so carry no more than a pointer.
  std::unique_ptr<raster::LevelMix> levels;

  // Each edge that spans rows, with its x at y0 and its slope. A row's
  // centre crosses the edge from the top vertex to the bottom one, and the
  // upper edge down to the middle vertex's height, or the lower one below.
  struct Edge {
    double x0 = 0, y0 = 0, slope = 0;
  };
  Edge long_edge, upper, lower;
  double middle_y = 0;
  // 1 / span.ds, where span.ds is not 0.
  double inverse_ds = 0;
  // Whether the colour planes (gouraud), and s and t less the texel
  // offset (textured, not wrapped), are Near.
  bool colours_near = false, coordinates_near = false;
};

Surface::Surface(const Pixmap& pixels, bool filtered, bool mipmapped, PixelOrder order)
    : width_(std::max(pixels.Width(), 1)),
      height_(std::max(pixels.Height(), 1)),
      filtered_(filtered),
      order_(order),
      // Slack past the last row lets wide kernels load a few texels beyond
      // the ones they use.
      texels_(static_cast<std::size_t>(width_ + 2) * (height_ + 2) + 8) {
  const int stride = Stride();
  for (int y = -1; y <= height_; ++y) {
    const int from_y = std::clamp(y, 0, pixels.Height() - 1);
    std::uint32_t* row = texels_.data() + static_cast<std::size_t>(y + 1) * stride;
    if (pixels.Width() == 0 || pixels.Height() == 0) continue;
    std::memcpy(row + 1, pixels.Row(from_y), static_cast<std::size_t>(pixels.Width()) * 4);
    if (order == PixelOrder::kBgra) {
      for (int x = 1; x <= pixels.Width(); ++x) row[x] = SwapRedBlue(row[x]);
    }
    row[0] = row[1];
    row[width_ + 1] = row[width_];
  }
  visible_.resize(static_cast<std::size_t>(height_) + 1);
  for (int y = -1; y < height_; ++y) {
    int first = width_ + 1, last = -2;
    for (int x = -1; x <= width_; ++x) {
      opaque_ = opaque_ && (Texel(x, y + 1) >> 24) == 0xffu;
      if ((Texel(x, y) >> 24) == 0 && (Texel(x, y + 1) >> 24) == 0) continue;
      first = std::min(first, x - 1);
      last = std::max(last, x);
    }
    visible_[y + 1] = {first, last};
  }
  if (!mipmapped) return;
  PixmapPtr level;
  for (const Pixmap* above = &pixels; above->Width() > 1 || above->Height() > 1;
       above = level.get()) {
    level = NextMipLevel(*above);
    levels_.push_back(std::make_unique<const Surface>(*level, filtered, false, order));
    opaque_ = opaque_ && levels_.back()->Opaque();
  }
}

PixmapPtr Surface::ReadPixels(int width, int height) const {
  auto pixels = CreatePixmap(width, height);
  CopyRows(Origin(), Stride(), reinterpret_cast<std::uint32_t*>(pixels->Pixels()),
           pixels->Pitch() / 4, std::min(width, width_), std::min(height, height_),
           order_ == PixelOrder::kBgra);
  return pixels;
}

const std::uint32_t* Surface::Columns() const {
  std::call_once(columns_made_, [this] {
    const int stride = ColumnStride();
    columns_.resize(static_cast<std::size_t>(width_) * stride);
    for (int y = 0; y < stride; ++y) {
      const std::uint32_t* row = Origin() + (y & (height_ - 1)) * Stride();
      for (int x = 0; x < width_; ++x) columns_[static_cast<std::size_t>(x) * stride + y] = row[x];
    }
  });
  return columns_.data();
}

namespace {

int AutomaticThreads() {
  const unsigned processors = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(processors, 1u, 8u));
}

// Rows go to workers in bands: at least kBandsPerWorker of them for each
// worker, so that a cluster of sprites spreads over every worker, and else
// as tall as kMaxBandRows, whose pixels (128 KB of a frame 1024 wide) stay
// in the cache while the jobs pile up on them; each band a job touches
// costs it a set-up of its rows, so fewer bands cost less.
constexpr int kMinBandRows = 8, kMaxBandRows = 32, kBandsPerWorker = 6;

int BandRows(int height, int workers) {
  return std::clamp(height / (kBandsPerWorker * workers), kMinBandRows, kMaxBandRows);
}

constexpr std::size_t kMaxRecorded = 1 << 16;

// Rows of jobs that make one worker's share worth waking it for: a flush
// with less than two such shares is drawn by the calling thread alone, and
// the worker threads start only once a flush is worth more than one. Every
// worker more costs its wake-up and the set-up of the bands it shares.
constexpr long kRowsPerWorker = 1536;

// The columns the job may touch, as a count.
double ColumnsOf(const DeviceVertex (&vertices)[3], int width) {
  const double left = std::min({vertices[0].x, vertices[1].x, vertices[2].x});
  const double right = std::max({vertices[0].x, vertices[1].x, vertices[2].x});
  return std::clamp(right, 0.0, static_cast<double>(width)) -
         std::clamp(left, 0.0, static_cast<double>(width)) + 1;
}

}  // namespace

SoftwareDevice::SoftwareDevice(int width, int height, int threads, PixelOrder order)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      order_(order),
      frame_(static_cast<std::size_t>(width_) * height_, 0xff000000u),
      rows_(frame_.data()),
      row_pixels_(width_),
      workers_(std::make_unique<RasterWorkers>(threads > 0 ? threads : AutomaticThreads())),
      automatic_threads_(threads <= 0) {}

SoftwareDevice::~SoftwareDevice() = default;

void SoftwareDevice::SetThreads(int threads) {
  Flush();
  workers_ = std::make_unique<RasterWorkers>(threads > 0 ? threads : AutomaticThreads());
  automatic_threads_ = threads <= 0;
}

void SoftwareDevice::Invalidate() {
  valid_ = false;
  jobs_.clear();
  // Rows handed over may go with the window that held them.
  rows_ = frame_.data();
  row_pixels_ = width_;
}

void SoftwareDevice::SetTarget(DrawTarget target) {
  std::uint32_t* rows =
      target.pixels != nullptr ? reinterpret_cast<std::uint32_t*>(target.pixels) : frame_.data();
  const std::ptrdiff_t row_pixels = target.pixels != nullptr ? target.pitch / 4 : width_;
  if (!valid_ || (rows == rows_ && row_pixels == row_pixels_)) return;
  // A frame that does not start with a clear draws over the last one.
  CopyRows(rows_, row_pixels_, rows, row_pixels, width_, height_, false);
  rows_ = rows;
  row_pixels_ = row_pixels;
}

DrawTarget SoftwareDevice::Finish() {
  Flush();
  return DrawTarget{reinterpret_cast<std::uint8_t*>(rows_), static_cast<int>(row_pixels_ * 4)};
}

void SoftwareDevice::SetRenderState(RenderState state, int value) {
  switch (state) {
    case RenderState::kAlphaTestEnable: alpha_test_ = value != 0; break;
    case RenderState::kAlphaBlendEnable: blend_ = value != 0; break;
    case RenderState::kSrcBlend:
      if (KnownFactor(value)) src_blend_ = value;
      break;
    case RenderState::kDestBlend:
      if (KnownFactor(value)) dest_blend_ = value;
      break;
  }
}

int SoftwareDevice::GetRenderState(RenderState state) const {
  switch (state) {
    case RenderState::kAlphaTestEnable: return alpha_test_ ? 1 : 0;
    case RenderState::kAlphaBlendEnable: return blend_ ? 1 : 0;
    case RenderState::kSrcBlend: return src_blend_;
    case RenderState::kDestBlend: return dest_blend_;
  }
  return 0;
}

void SoftwareDevice::SetTextureStageState(int stage, TextureStageState state, int value) {
  if (stage != 0) return;
  if (state == TextureStageState::kColorOp) {
    if (value == kTextureOpModulate || value == kTextureOpAddSmooth) color_op_ = value;
  } else if (value == kTextureWrap || value == kTextureClamp) {
    address_ = value;
  }
}

int SoftwareDevice::GetTextureStageState(int stage, TextureStageState state) const {
  if (stage != 0) return 0;
  return state == TextureStageState::kColorOp ? color_op_ : address_;
}

void SoftwareDevice::SetTexture(int stage, SurfacePtr surface) {
  if (stage == 0) texture_ = std::move(surface);
}

void SoftwareDevice::Clear(std::uint32_t argb) {
  // Whatever was recorded before is covered anyway.
  jobs_.clear();
  Job job;
  job.clear = true;
  job.clear_colour = ToFrameOrder(argb, order_);
  jobs_.push_back(std::move(job));
}

const std::uint32_t* SoftwareDevice::Frame() {
  Flush();
  if (order_ == PixelOrder::kRgba && rows_ == frame_.data()) return frame_.data();
  read_back_.resize(frame_.size());
  CopyRows(rows_, row_pixels_, read_back_.data(), width_, width_, height_,
           order_ == PixelOrder::kBgra);
  return read_back_.data();
}

bool SoftwareDevice::Opaque(const Job& job) {
  if (job.clear || job.alpha_test || (job.textured && !job.texture->Opaque())) return false;
  const std::uint32_t colour = job.vertices[0].diffuse;
  if (colour >> 24 != 0xffu || job.vertices[1].diffuse != colour ||
      job.vertices[2].diffuse != colour) {
    return false;
  }
  // Blended over the frame, an opaque pixel comes out as it is. A texel of
  // alpha 255 stays 255 modulated by it, and so does a filtered or mixed
  // sample of such texels.
  return !job.blend || (job.src_blend == kBlendOne && job.dest_blend == kBlendZero) ||
         (job.src_blend == kBlendSrcAlpha && job.dest_blend == kBlendInvSrcAlpha);
}

void SoftwareDevice::Flush() {
  if (jobs_.empty()) return;
  const int jobs = static_cast<int>(jobs_.size());
  job_rows_.resize(jobs_.size());
  long rows = 0;
  double pixels = 0;
  // A clear that opaque jobs follow costs next to nothing where they draw
  // over it (see the band walk below), and is left out of the flush's cost.
  const bool clear_covered = jobs > 1 && jobs_[0].clear && Opaque(jobs_[1]);
  for (int i = 0; i < jobs; ++i) {
    const auto [first, end] = job_rows_[i] = RowsOf(jobs_[i], height_);
    if (end <= first || (i == 0 && clear_covered)) continue;
    rows += end - first;
    pixels += (end - first) * (jobs_[i].clear ? width_ : ColumnsOf(jobs_[i].vertices, width_));
  }
  int workers = static_cast<int>(std::clamp<long>(rows / kRowsPerWorker, 1, workers_->Count()));
  if (automatic_threads_) workers = thread_choice_.Threads(pixels, workers);
  const bool learn = automatic_threads_ && pixels >= ThreadChoice::kLearnPixels;
  if (learn) busy_ns_.assign(static_cast<std::size_t>(workers_->Count()), 0);
  // Each band's jobs, in submission order, so that a band walks only what
  // touches it.
  const int band_rows = BandRows(height_, workers);
  const int bands = (height_ + band_rows - 1) / band_rows;
  band_starts_.assign(static_cast<std::size_t>(bands) + 1, 0);
  for (int i = 0; i < jobs; ++i) {
    const auto [first, end] = job_rows_[i];
    for (int band = first / band_rows; first < end && band <= (end - 1) / band_rows; ++band) {
      ++band_starts_[static_cast<std::size_t>(band) + 1];
    }
  }
  for (int band = 0; band < bands; ++band) band_starts_[band + 1] += band_starts_[band];
  band_jobs_.resize(band_starts_[bands]);
  band_fill_.assign(band_starts_.begin(), band_starts_.end() - 1);
  for (int i = 0; i < jobs; ++i) {
    const auto [first, end] = job_rows_[i];
    for (int band = first / band_rows; first < end && band <= (end - 1) / band_rows; ++band) {
      band_jobs_[band_fill_[band]++] = i;
    }
  }
  // Kept from flush to flush, so a frame's set-up allocates nothing.
  triangles_.resize(jobs_.size());
  // The workers set the jobs up a handful at a time, wait until all are,
  // then take bands as each becomes free, so that a worker held up by a
  // crowd of sprites or by the machine leaves the rest to the others.
  constexpr int kSetUpBatch = 16;
  std::atomic<int> next_job{0}, jobs_set_up{0}, next_band{0};
  workers_->Run([&](int worker) {
    const auto began = learn ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    for (int first = next_job.fetch_add(kSetUpBatch); first < jobs;
         first = next_job.fetch_add(kSetUpBatch)) {
      const int end = std::min(jobs, first + kSetUpBatch);
      for (int i = first; i < end; ++i) triangles_[i] = SetUp(jobs_[i], job_rows_[i]);
      jobs_set_up.fetch_add(end - first);
    }
    // Every batch handed out is being set up by a running worker.
    while (jobs_set_up.load() < jobs) std::this_thread::yield();
    thread_local RowCover cover;
    for (int band = next_band.fetch_add(1); band < bands; band = next_band.fetch_add(1)) {
      const int band_first = band * band_rows;
      const int band_end = std::min(height_, band_first + band_rows);
      const auto draw = [&](const Triangle& triangle, RowCover* marks) {
        DrawRows(triangle, std::max(band_first, triangle.row_first),
                 std::min(band_end, triangle.row_end), marks);
      };
      int k = band_starts_[band];
      const int last = band_starts_[band + 1];
      // A clear followed by opaque jobs (a backdrop, the level's
      // background): they draw first, and the clear fills only the pixels
      // they leave, which mostly are none. Their pixels owe nothing to the
      // frame, so the order changes none of them.
      if (last - k >= 2 && triangles_[band_jobs_[k]].clear &&
          triangles_[band_jobs_[k + 1]].opaque) {
        const std::uint32_t colour = triangles_[band_jobs_[k]].clear_colour;
        cover.Reset(band_first, band_end - band_first, width_);
        for (++k; k < last && triangles_[band_jobs_[k]].opaque; ++k) {
          draw(triangles_[band_jobs_[k]], &cover);
        }
        for (int y = band_first; y < band_end; ++y) cover.FillRest(y, Row(y), colour);
      }
      for (; k < last; ++k) draw(triangles_[band_jobs_[k]], nullptr);
    }
    if (learn) {
      busy_ns_[worker] +=
          std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - began).count();
    }
  }, workers);
  jobs_.clear();
  if (learn) {
    double busy_ns = 0;
    for (const double ns : busy_ns_) busy_ns += ns;
    thread_choice_.Learn(pixels, busy_ns);
  }
}

PixmapPtr SoftwareDevice::ReadFrame() {
  Flush();
  auto pixmap = CreatePixmap(width_, height_);
  CopyRows(rows_, row_pixels_, reinterpret_cast<std::uint32_t*>(pixmap->Pixels()),
           pixmap->Pitch() / 4, width_, height_, order_ == PixelOrder::kBgra);
  pixmap->SetHasAlpha(false);
  return pixmap;
}

void SoftwareDevice::DrawPrimitive(Primitive primitive, VertexFormat format,
                                   const DeviceVertex* vertices, int count) {
  if (!valid_ || vertices == nullptr || count < 3) return;
  const bool textured = format == VertexFormat::kDiffuseTex1 && texture_ != nullptr;
  for (int i = 2; i < count; ++i) {
    if (primitive == Primitive::kTriangleFan) {
      Record(vertices[0], vertices[i - 1], vertices[i], textured);
    } else {
      Record(vertices[i - 2], vertices[i - 1], vertices[i], textured);
    }
  }
}

void SoftwareDevice::Record(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c,
                            bool textured) {
  for (const DeviceVertex* p : {&a, &b, &c}) {
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
  }
  Job job;
  job.vertices[0] = a, job.vertices[1] = b, job.vertices[2] = c;
  // Positions snap to 1/256 pixel as OpenGL rasterisers do, so an edge
  // that passes a pixel centre decides the same way on both back ends.
  for (DeviceVertex& v : job.vertices) {
    v.x = std::round(v.x * 256.0f) / 256.0f;
    v.y = std::round(v.y * 256.0f) / 256.0f;
    v.diffuse = ToFrameOrder(v.diffuse, order_);
  }
  job.textured = textured;
  job.alpha_test = alpha_test_;
  job.blend = blend_;
  job.src_blend = src_blend_;
  job.dest_blend = dest_blend_;
  job.color_op = color_op_;
  job.address = address_;
  if (textured) job.texture = texture_;
  jobs_.push_back(std::move(job));
  // A caller that never reads its frame must not make the list grow forever.
  if (jobs_.size() >= kMaxRecorded) Flush();
}

std::pair<int, int> SoftwareDevice::RowsOf(const Job& job, int height) {
  if (job.clear) return {0, height};
  const double top = std::min({job.vertices[0].y, job.vertices[1].y, job.vertices[2].y});
  const double bottom = std::max({job.vertices[0].y, job.vertices[1].y, job.vertices[2].y});
  // A row whose centre lies exactly on the top edge is left out and one on
  // the bottom edge drawn, as OpenGL does with our top-down projection
  // (its rule runs in window rows counted from the bottom).
  return {std::max(0, static_cast<int>(std::floor(top - 0.5)) + 1),
          std::min(height, static_cast<int>(std::floor(bottom - 0.5)) + 1)};
}

SoftwareDevice::Triangle SoftwareDevice::SetUp(const Job& job, std::pair<int, int> rows) {
  Triangle triangle;
  if (job.clear) {
    triangle.clear = true;
    triangle.clear_colour = job.clear_colour;
    std::tie(triangle.row_first, triangle.row_end) = rows;
    return triangle;
  }
  const DeviceVertex& a = job.vertices[0];
  const DeviceVertex& b = job.vertices[1];
  const DeviceVertex& c = job.vertices[2];
  const bool textured = job.textured;
  const Surface* texture = job.texture.get();
  Setup setup{a.x, a.y, b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y, 0};
  const double area = setup.e1x * setup.e2y - setup.e2x * setup.e1y;
  if (area == 0) return triangle;
  setup.inverse_area = 1.0 / area;

  std::tie(triangle.row_first, triangle.row_end) = rows;
  if (triangle.row_first >= triangle.row_end) return triangle;

  raster::ShadeSpan& span = triangle.span;
  Plane* colour = triangle.colour;
  for (int k = 0; k < 4; ++k) {
    colour[k] = setup.Of(Channel(a.diffuse, k), Channel(b.diffuse, k), Channel(c.diffuse, k));
  }
  const bool gouraud = a.diffuse != b.diffuse || a.diffuse != c.diffuse;
  if (!gouraud) {
    for (int k = 0; k < 4; ++k) {
      span.colour[k] = static_cast<std::int32_t>(Channel(a.diffuse, k)) << 16;
    }
  } else {
    for (int k = 0; k < 4; ++k) span.dcolour[k] = ToFixed(colour[k].ddx);
  }

  triangle.opaque = Opaque(job);
  raster::ColourOp op = raster::ColourOp::kNone;
  LevelPick pick;
  if (textured && texture->LevelCount() > 1) {
    pick = PickLevel(*texture, setup, a, b, c);
    texture = &texture->Level(pick.level);
  }
  if (textured) {
    const Surface& surface = *texture;
    span.texels = surface.Origin();
    span.stride = surface.Stride();
    span.width_mask = surface.Width() - 1;
    span.height_mask = surface.Height() - 1;
    triangle.s = setup.Of(a.u * surface.Width(), b.u * surface.Width(), c.u * surface.Width());
    triangle.t = setup.Of(a.v * surface.Height(), b.v * surface.Height(), c.v * surface.Height());
    span.ds = ToFixed(triangle.s.ddx);
    span.dt = ToFixed(triangle.t.ddx);
    triangle.texel_offset = surface.Filtered() ? 0.5 : 0.0;
    const bool white = !gouraud && a.diffuse == 0xffffffffu;
    if (job.color_op == kTextureOpAddSmooth) {
      op = raster::ColourOp::kAddSmooth;
    } else if (!white) {
      op = raster::ColourOp::kModulate;
    }
  }
  const bool filtered = textured && texture->Filtered();
  const bool wrap = job.address == kTextureWrap;
  triangle.shade = raster::PickShade(
      textured, filtered, wrap ? raster::Address::kWrap : raster::Address::kClamp, op, gouraud);
  triangle.shade_inside =
      raster::PickShade(textured, filtered, raster::Address::kInside, op, gouraud);
  if (filtered && !gouraud && span.ds == 0 && std::abs(span.dt) == 1 << 16) {
    triangle.shade_column = raster::PickShadeColumn(wrap, op);
    if (raster::ColumnsRead(wrap)) {
      span.columns = texture->Columns();
      span.column_stride = texture->ColumnStride();
    }
  }
  if (pick.weight > 0) {
    const Surface& next = job.texture->Level(pick.level + 1);
    triangle.levels = std::make_unique<raster::LevelMix>();
    raster::LevelMix& mix = *triangle.levels;
    span.levels = &mix;
    mix.second.texels = next.Origin();
    mix.second.stride = next.Stride();
    mix.second.width_mask = next.Width() - 1;
    mix.second.height_mask = next.Height() - 1;
    mix.second.ds =
        ToFixed(setup.Of(a.u * next.Width(), b.u * next.Width(), c.u * next.Width()).ddx);
    mix.second.dt =
        ToFixed(setup.Of(a.v * next.Height(), b.v * next.Height(), c.v * next.Height()).ddx);
    mix.first_width = texture->Width(), mix.first_height = texture->Height();
    mix.second_width = next.Width(), mix.second_height = next.Height();
    mix.halve_s = next.Width() < texture->Width();
    mix.halve_t = next.Height() < texture->Height();
    mix.wrap = wrap;
    const raster::Address address = wrap ? raster::Address::kWrap : raster::Address::kClamp;
    const raster::ColourOp none = raster::ColourOp::kNone;
    mix.shade = raster::PickShade(true, true, address, none, false);
    mix.shade_inside = raster::PickShade(true, true, raster::Address::kInside, none, false);
    mix.weight = pick.weight;
    triangle.shade = triangle.shade_inside = raster::PickShadeBetweenLevels(op, gouraud);
    triangle.shade_column = nullptr;
  }
  triangle.blend = raster::PickBlend(job.blend, job.src_blend, job.dest_blend, job.alpha_test);
  triangle.blend_in_row =
      raster::PickBlendInRow(job.blend, job.src_blend, job.dest_blend, job.alpha_test);
  if (pick.weight == 0) {
    if (!textured) {
      triangle.fill =
          raster::PickFill(gouraud, job.blend, job.src_blend, job.dest_blend, job.alpha_test);
      triangle.fill_rows =
          raster::PickFillRows(gouraud, job.blend, job.src_blend, job.dest_blend, job.alpha_test);
    }
    if (triangle.shade_column) {
      triangle.fill_column =
          raster::PickFillColumn(wrap, op, job.blend, job.src_blend, job.dest_blend,
                                 job.alpha_test, triangle.opaque);
    }
    if (filtered && !gouraud && span.ds == 0 && span.dt > 0 && span.dt <= raster::kMaxNearStep &&
        span.dt != 1 << 16) {
      triangle.fill_near_column = raster::PickFillNearColumn(
          wrap, op, job.blend, job.src_blend, job.dest_blend, job.alpha_test, triangle.opaque);
      if (triangle.fill_near_column) {
        span.columns = texture->Columns();
        span.column_stride = texture->ColumnStride();
      }
    }
  }
  triangle.copies = !job.alpha_test && (!job.blend || (job.src_blend == kBlendOne &&
                                                       job.dest_blend == kBlendZero));
  triangle.textured = textured;
  triangle.gouraud = gouraud;
  triangle.wrap = wrap;
  triangle.filtered = filtered;
  triangle.texture = texture;
  const bool clear_keeps = job.alpha_test || (job.blend && job.src_blend == kBlendSrcAlpha &&
                                              (job.dest_blend == kBlendInvSrcAlpha ||
                                               job.dest_blend == kBlendOne));
  // Gouraud colours start at the first pixel, so those spans keep their ends.
  triangle.skip_clear = filtered && !wrap && !gouraud && clear_keeps && pick.weight == 0;

  if (span.ds != 0) triangle.inverse_ds = 1.0 / span.ds;

  // Each edge keeps the vertex it leaves from, so that its x at a row is
  // the same whichever triangle shares it.
  const double xs[3] = {a.x, b.x, c.x};
  const double ys[3] = {a.y, b.y, c.y};
  int top = 0, bottom = 0;
  for (int v = 1; v < 3; ++v) {
    if (ys[v] < ys[top]) top = v;
    if (ys[v] >= ys[bottom]) bottom = v;
  }
  const int middle = 3 - top - bottom;
  triangle.middle_y = ys[middle];
  auto edge = [&](int from, int to) {
    const int e = (from + 1) % 3 == to ? from : to;
    const int f = (e + 1) % 3;
    if (ys[e] == ys[f]) return Triangle::Edge{};
    return Triangle::Edge{xs[e], ys[e], (xs[f] - xs[e]) / (ys[f] - ys[e])};
  };
  triangle.long_edge = edge(top, bottom);
  triangle.upper = edge(top, middle);
  triangle.lower = edge(middle, bottom);

  // A row's first pixel centre lies within a pixel of the vertices' box
  // (or at 0.5), as does its row's.
  const double x_reach = std::max(std::abs(*std::min_element(xs, xs + 3)),
                                  std::abs(*std::max_element(xs, xs + 3))) + 1;
  const double y_reach = std::max(std::abs(ys[top]), std::abs(ys[bottom])) + 1;
  triangle.colours_near =
      gouraud && std::all_of(colour, colour + 4, [&](const Plane& plane) {
        return Near(plane, x_reach, y_reach);
      });
  triangle.coordinates_near = textured && !wrap &&
                              Near(triangle.s, x_reach, y_reach, triangle.texel_offset) &&
                              Near(triangle.t, x_reach, y_reach, triangle.texel_offset);
  return triangle;
}

namespace {

#define VEXEL_ROWS_AVX2 __attribute__((target("avx2")))

// Four rows' set-up at once, in the lanes of an AVX2 register: the same
// operations on the same values as the two-row forms above, in the same
// order, so the same results, lane by lane. The target leaves fused
// multiply-adds out, which would round once where those forms round twice.
using Quad = __m256d;

VEXEL_ROWS_AVX2 inline Quad CeilQuad(Quad v) {
  const Quad whole = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(v));
  return _mm256_add_pd(whole,
                       _mm256_and_pd(_mm256_cmp_pd(v, whole, _CMP_GT_OS), _mm256_set1_pd(1.0)));
}

VEXEL_ROWS_AVX2 inline Quad MinQuad(Quad a, Quad b) { return _mm256_min_pd(b, a); }
VEXEL_ROWS_AVX2 inline Quad MaxQuad(Quad a, Quad b) { return _mm256_max_pd(b, a); }

VEXEL_ROWS_AVX2 inline Quad AtQuad(const Plane& plane, Quad x, Quad y) {
  return _mm256_add_pd(
      _mm256_add_pd(_mm256_set1_pd(plane.at), _mm256_mul_pd(_mm256_set1_pd(plane.ddx), x)),
      _mm256_mul_pd(_mm256_set1_pd(plane.ddy), y));
}

VEXEL_ROWS_AVX2 inline Quad EdgeQuad(double x0, double y0, double slope, Quad y) {
  return _mm256_add_pd(_mm256_set1_pd(x0),
                       _mm256_mul_pd(_mm256_sub_pd(y, _mm256_set1_pd(y0)), _mm256_set1_pd(slope)));
}

// ToFixedPair of four lanes.
template <bool kNear>
VEXEL_ROWS_AVX2 inline __m128i ToFixedQuad(Quad value) {
  Quad scaled = _mm256_mul_pd(value, _mm256_set1_pd(65536.0));
  if constexpr (!kNear) {
    scaled = _mm256_and_pd(scaled, _mm256_cmp_pd(scaled, scaled, _CMP_ORD_Q));
    scaled = _mm256_min_pd(_mm256_max_pd(scaled, _mm256_set1_pd(-kFixedLimit)),
                           _mm256_set1_pd(kFixedLimit));
  }
  return _mm256_cvttpd_epi32(scaled);
}

VEXEL_ROWS_AVX2 inline Quad FloorQuad(Quad v) {
  const Quad whole = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(v));
  return _mm256_sub_pd(whole,
                       _mm256_and_pd(_mm256_cmp_pd(v, whole, _CMP_LT_OS), _mm256_set1_pd(1.0)));
}

// WrapPair of four lanes.
VEXEL_ROWS_AVX2 inline Quad WrapQuad(Quad v, double size) {
  const Quad repeats = _mm256_div_pd(v, _mm256_set1_pd(size));
  const Quad magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), repeats);
  Quad floor;
  if (_mm256_movemask_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(2147483647.0), _CMP_LT_OS)) ==
      15) {
    floor = FloorQuad(repeats);
  } else {
    double lanes[4];
    _mm256_storeu_pd(lanes, repeats);
    floor = _mm256_setr_pd(std::floor(lanes[0]), std::floor(lanes[1]), std::floor(lanes[2]),
                           std::floor(lanes[3]));
  }
  return _mm256_sub_pd(v, _mm256_mul_pd(floor, _mm256_set1_pd(size)));
}

// The first column and the end of four rows whose centres are yc.
template <typename Triangle>
VEXEL_ROWS_AVX2 inline void RowEndsQuad(const Triangle& triangle, Quad yc, int width, Quad& first,
                                        Quad& end) {
  const auto& long_edge = triangle.long_edge;
  const auto& upper_edge = triangle.upper;
  const auto& lower_edge = triangle.lower;
  const Quad half = _mm256_set1_pd(0.5);
  const Quad limit = _mm256_set1_pd(1e9), low_limit = _mm256_set1_pd(-1e9);
  const Quad x_long = EdgeQuad(long_edge.x0, long_edge.y0, long_edge.slope, yc);
  const Quad upper = _mm256_cmp_pd(yc, _mm256_set1_pd(triangle.middle_y), _CMP_LE_OS);
  const int sides = _mm256_movemask_pd(upper);
  Quad x_short;
  if (sides == 15) {
    x_short = EdgeQuad(upper_edge.x0, upper_edge.y0, upper_edge.slope, yc);
  } else if (sides == 0) {
    x_short = EdgeQuad(lower_edge.x0, lower_edge.y0, lower_edge.slope, yc);
  } else {
    x_short = _mm256_blendv_pd(EdgeQuad(lower_edge.x0, lower_edge.y0, lower_edge.slope, yc),
                               EdgeQuad(upper_edge.x0, upper_edge.y0, upper_edge.slope, yc),
                               upper);
  }
  const Quad left = MinQuad(x_long, x_short), right = MaxQuad(x_long, x_short);
  first = MaxQuad(_mm256_setzero_pd(),
                  CeilQuad(_mm256_sub_pd(MinQuad(MaxQuad(left, low_limit), limit), half)));
  end = MinQuad(_mm256_set1_pd(width),
                CeilQuad(_mm256_sub_pd(MaxQuad(MinQuad(right, limit), low_limit), half)));
}

// Where a job's rows of a band start and end, and their colours (Gouraud)
// and texture position (textured) at their first pixel centres, as
// DrawRows works them out, for up to kMaxBandRows rows rounded up to a
// multiple of four. Channel k of row i's colour is colours[k][i]; a
// textured row's inside says whether its span is raster::SpanInside.
struct RowStarts {
  alignas(16) std::int32_t firsts[kMaxBandRows], ends[kMaxBandRows];
  alignas(16) std::int32_t s[kMaxBandRows], t[kMaxBandRows];
  alignas(16) std::int32_t colours[4][kMaxBandRows];
  bool inside[kMaxBandRows];
  // A row's VisiblePixels, where its span is inside and the job skips
  // clear span ends on texel rows (SkipsClearEnds).
  alignas(16) std::int32_t leads[kMaxBandRows], keeps[kMaxBandRows];
};

// Whether the job's spans lose their clear ends: spans across one pair of
// texel rows (dt 0) that leave the frame as it is under clear texels.
template <typename Triangle>
bool SkipsClearEnds(const Triangle& triangle) {
  return triangle.skip_clear && triangle.span.dt == 0;
}

// VisiblePixels' quotient of four lanes: a / ds held within -2 .. most.
VEXEL_ROWS_AVX2 inline Quad Quotient(Quad a, double inverse_ds, Quad most) {
  return MinQuad(MaxQuad(_mm256_mul_pd(a, _mm256_set1_pd(inverse_ds)), _mm256_set1_pd(-2.0)),
                 most);
}

// VisiblePixels of four rows, from the lanes of their spans' starts s, t
// and counts; the rows whose bit of inside is clear are left alone.
VEXEL_ROWS_AVX2 inline void VisibleQuad(const Surface& texture, __m128i s, __m128i t,
                                        __m128i counts, int inside, std::int32_t ds,
                                        double inverse_ds, std::int32_t* leads,
                                        std::int32_t* keeps) {
  alignas(16) std::int32_t rows[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(rows), t);
  std::pair<int, int> visible[4] = {};
  for (int r = 0; r < 4; ++r) {
    if ((inside >> r & 1) != 0) visible[r] = texture.Visible(rows[r] >> 16);
  }
  // Put together in registers: a wide load of what was just stored a
  // column at a time would wait for the stores to reach the cache.
  const __m128i firsts =
      _mm_setr_epi32(visible[0].first, visible[1].first, visible[2].first, visible[3].first);
  const __m128i lasts =
      _mm_setr_epi32(visible[0].second, visible[1].second, visible[2].second, visible[3].second);
  // The bounds are whole numbers within 2^53, which doubles hold exactly.
  const Quad texel = _mm256_set1_pd(65536.0), start = _mm256_cvtepi32_pd(s);
  const Quad low = _mm256_sub_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(firsts), texel), start);
  const Quad high = _mm256_sub_pd(
      _mm256_mul_pd(_mm256_add_pd(_mm256_cvtepi32_pd(lasts), _mm256_set1_pd(1.0)), texel), start);
  const Quad most = _mm256_add_pd(_mm256_cvtepi32_pd(counts), _mm256_set1_pd(1.0));
  __m128i lead, keep;
  if (ds > 0) {
    const Quad from = Quotient(low, inverse_ds, most), to = Quotient(high, inverse_ds, most);
    lead = _mm_sub_epi32(_mm256_cvttpd_epi32(CeilQuad(from)), _mm_set1_epi32(1));
    keep = _mm_add_epi32(_mm256_cvttpd_epi32(CeilQuad(to)), _mm_set1_epi32(1));
  } else if (ds < 0) {
    const Quad from = Quotient(high, inverse_ds, most), to = Quotient(low, inverse_ds, most);
    lead = _mm256_cvttpd_epi32(FloorQuad(from));
    keep = _mm_add_epi32(_mm256_cvttpd_epi32(FloorQuad(to)), _mm_set1_epi32(2));
  } else {
    // Every sample on one column: all of the span, or none of it.
    const Quad none = _mm256_or_pd(_mm256_cmp_pd(low, _mm256_setzero_pd(), _CMP_GT_OS),
                                   _mm256_cmp_pd(high, _mm256_setzero_pd(), _CMP_LE_OS));
    lead = _mm_setzero_si128();
    keep = _mm_andnot_si128(_mm256_cvtpd_epi32(_mm256_and_pd(none, _mm256_set1_pd(-1.0))),
                            counts);
  }
  const __m128i zero = _mm_setzero_si128();
  _mm_store_si128(reinterpret_cast<__m128i*>(leads),
                  _mm_min_epi32(_mm_max_epi32(lead, zero), counts));
  _mm_store_si128(reinterpret_cast<__m128i*>(keeps),
                  _mm_min_epi32(_mm_max_epi32(keep, zero), counts));
}

// A textured job's RowStarts, four rows a step.
template <typename Triangle>
VEXEL_ROWS_AVX2 void SetUpTexturedRows(const Triangle& triangle, int row_begin, int rows,
                                       int width, RowStarts& out) {
  const Quad half = _mm256_set1_pd(0.5);
  const Quad offset = _mm256_set1_pd(triangle.texel_offset);
  const double texture_width = triangle.texture->Width();
  const double texture_height = triangle.texture->Height();
  const raster::wide::InsideBounds bounds =
      raster::wide::BoundsInside(triangle.texture->Width(), triangle.texture->Height(),
                                 triangle.filtered, triangle.wrap);
  const bool skips = SkipsClearEnds(triangle);
  Quad yc = _mm256_add_pd(_mm256_set1_pd(row_begin + 0.5), _mm256_setr_pd(0, 1, 2, 3));
  for (int i = 0; i < rows; i += 4, yc = _mm256_add_pd(yc, _mm256_set1_pd(4.0))) {
    Quad first, end;
    RowEndsQuad(triangle, yc, width, first, end);
    const __m128i firsts = _mm256_cvttpd_epi32(first), ends = _mm256_cvttpd_epi32(end);
    _mm_store_si128(reinterpret_cast<__m128i*>(out.firsts + i), firsts);
    _mm_store_si128(reinterpret_cast<__m128i*>(out.ends + i), ends);
    const Quad xc = _mm256_add_pd(first, half);
    if (triangle.colours_near) {
      for (int k = 0; k < 4; ++k) {
        _mm_store_si128(reinterpret_cast<__m128i*>(out.colours[k] + i),
                        ToFixedQuad<true>(AtQuad(triangle.colour[k], xc, yc)));
      }
    } else if (triangle.gouraud) {
      for (int k = 0; k < 4; ++k) {
        _mm_store_si128(reinterpret_cast<__m128i*>(out.colours[k] + i),
                        ToFixedQuad<false>(AtQuad(triangle.colour[k], xc, yc)));
      }
    }
    Quad su = _mm256_sub_pd(AtQuad(triangle.s, xc, yc), offset);
    Quad tv = _mm256_sub_pd(AtQuad(triangle.t, xc, yc), offset);
    if (triangle.wrap) {
      su = WrapQuad(su, texture_width);
      tv = WrapQuad(tv, texture_height);
    }
    const bool near = triangle.coordinates_near;
    const __m128i s = near ? ToFixedQuad<true>(su) : ToFixedQuad<false>(su);
    const __m128i t = near ? ToFixedQuad<true>(tv) : ToFixedQuad<false>(tv);
    _mm_store_si128(reinterpret_cast<__m128i*>(out.s + i), s);
    _mm_store_si128(reinterpret_cast<__m128i*>(out.t + i), t);
    const __m128i steps = _mm_sub_epi32(_mm_sub_epi32(ends, firsts), _mm_set1_epi32(1));
    const int inside =
        raster::wide::InsideQuad(s, t, steps, triangle.span.ds, triangle.span.dt, bounds);
    for (int r = 0; r < 4; ++r) out.inside[i + r] = (inside >> r & 1) != 0;
    if (skips) {
      VisibleQuad(*triangle.texture, s, t, _mm_sub_epi32(ends, firsts), inside, triangle.span.ds,
                  triangle.inverse_ds, out.leads + i, out.keeps + i);
    }
  }
}

// Where an untextured job's rows of a band start and end, and their
// colours at their first pixel centres, four rows a step: rows is
// rounded up to a multiple of four, within the band's kMaxBandRows. A
// row's four channels lie together, as a span takes them.
struct UntexturedRows {
  alignas(16) std::int32_t firsts[kMaxBandRows], ends[kMaxBandRows];
  alignas(16) std::int32_t colours[kMaxBandRows][4];
};

// Triangle is SoftwareDevice::Triangle; see DrawRows for what is worked
// out and why.
template <bool kNear, typename Triangle>
VEXEL_ROWS_AVX2 void SetUpUntexturedRows(const Triangle& triangle, int row_begin, int rows,
                                         int width, UntexturedRows& out) {
  const Quad half = _mm256_set1_pd(0.5);
  Quad yc = _mm256_add_pd(_mm256_set1_pd(row_begin + 0.5), _mm256_setr_pd(0, 1, 2, 3));
  for (int i = 0; i < rows; i += 4, yc = _mm256_add_pd(yc, _mm256_set1_pd(4.0))) {
    Quad first, end;
    RowEndsQuad(triangle, yc, width, first, end);
    _mm_store_si128(reinterpret_cast<__m128i*>(out.firsts + i), _mm256_cvttpd_epi32(first));
    _mm_store_si128(reinterpret_cast<__m128i*>(out.ends + i), _mm256_cvttpd_epi32(end));
    if (!triangle.gouraud) continue;
    const Quad xc = _mm256_add_pd(first, half);
    // Four rows of each channel, turned into four channels of each row.
    __m128 c[4];
    for (int k = 0; k < 4; ++k) {
      c[k] = _mm_castsi128_ps(ToFixedQuad<kNear>(AtQuad(triangle.colour[k], xc, yc)));
    }
    _MM_TRANSPOSE4_PS(c[0], c[1], c[2], c[3]);
    for (int r = 0; r < 4; ++r) {
      _mm_store_si128(reinterpret_cast<__m128i*>(out.colours[i + r]), _mm_castps_si128(c[r]));
    }
  }
}

// The untextured rows of a band drawn by the job's fill, row by row. A
// Gouraud span that leaves room in its row for a whole last step of eight
// keeps the pixels just past it aside and puts them back, so that the fill
// runs in whole steps, with no masked last step; only within the row,
// whose pixels past the span no other thread draws. cover, where given,
// is told every span drawn.
template <typename Triangle>
VEXEL_ROWS_AVX2 void FillUntexturedRows(const Triangle& triangle, std::uint32_t* band,
                                        std::ptrdiff_t pitch, int row_begin, int rows,
                                        int width, RowCover* cover) {
  UntexturedRows at;
  if (triangle.colours_near) {
    SetUpUntexturedRows<true>(triangle, row_begin, rows, width, at);
  } else {
    SetUpUntexturedRows<false>(triangle, row_begin, rows, width, at);
  }
  if (cover != nullptr) {
    for (int i = 0; i < rows; ++i) {
      if (at.firsts[i] < at.ends[i]) cover->Mark(row_begin + i, at.firsts[i], at.ends[i]);
    }
  }
  raster::ShadeSpan span = triangle.span;
  if (triangle.fill_rows) {
    triangle.fill_rows(span, raster::RowSpans{band, pitch, width, rows, at.firsts, at.ends,
                                              at.colours});
    return;
  }
  // Held here, as the calls below might change the triangle as far as the
  // compiler knows.
  const raster::FillFunction fill = triangle.fill;
  const bool gouraud = triangle.gouraud;
  constexpr int kStep = 8, kPast = kStep - 1;
  for (int i = 0; i < rows; ++i) {
    const int first = at.firsts[i], count = at.ends[i] - first;
    if (count <= 0) continue;
    std::uint32_t* target = band + i * pitch + first;
    if (!gouraud) {
      fill(span, target, count);
      continue;
    }
    std::memcpy(span.colour, at.colours[i], sizeof span.colour);
    if (first + count + kPast > width) {
      fill(span, target, count);
      continue;
    }
    std::uint32_t past[kPast];
    std::memcpy(past, target + count, sizeof past);
    fill(span, target, (count + kPast) / kStep * kStep);
    std::memcpy(target + count, past, sizeof past);
  }
}

}  // namespace

void SoftwareDevice::DrawRows(const Triangle& triangle, int row_begin, int row_end,
                              RowCover* cover) {
  if (triangle.clear) {
    for (int y = row_begin; y < row_end; ++y) std::fill_n(Row(y), width_, triangle.clear_colour);
    return;
  }
  // Fills come only where the processor has AVX2, which their rows'
  // set-up takes too.
  if (!triangle.textured && triangle.fill) {
    FillUntexturedRows(triangle, Row(row_begin), row_pixels_, row_begin, row_end - row_begin,
                       width_, cover);
    return;
  }
  // Room for a whole frame row, rounded up to the blends' eight-pixel step.
  thread_local std::vector<std::uint32_t> scratch;
  scratch.resize(static_cast<std::size_t>(width_) + 8);

  // Every row's span is worked out before any is drawn, two rows a step (four
  // where the processor has AVX2 and the job is textured): one row's set-up
  // is a long chain of dependent steps, and independent rows side by side
  // let the processor overlap them, which it cannot do across the drawing
  // of a span. A band's last rows work out up to three past it. A row's
  // ends, its colours and its texture position come in one pass, while its
  // first column is still at hand.
  const int rows = row_end - row_begin;
  RowStarts starts;
  std::int32_t* const firsts = starts.firsts;
  std::int32_t* const ends = starts.ends;
  std::int32_t* const s_fixed = starts.s;
  std::int32_t* const t_fixed = starts.t;
  std::int32_t(&colours)[4][kMaxBandRows] = starts.colours;
  const Surface* texture = triangle.texture;
  if (triangle.textured && raster::HostIsa() == raster::Isa::kAvx2) {
    SetUpTexturedRows(triangle, row_begin, rows, width_, starts);
  } else {
    const auto edge = [](const Triangle::Edge& e, Pair y) {
      return _mm_add_pd(_mm_set1_pd(e.x0),
                        _mm_mul_pd(_mm_sub_pd(y, _mm_set1_pd(e.y0)), _mm_set1_pd(e.slope)));
    };
    // Row centres step by whole rows, which doubles hold exactly.
    Pair yc = _mm_setr_pd(row_begin + 0.5, row_begin + 1 + 0.5);
    for (int i = 0; i < rows; i += 2, yc = _mm_add_pd(yc, _mm_set1_pd(2.0))) {
      const Pair x_long = edge(triangle.long_edge, yc);
      // Mostly both rows lie on one side of the middle vertex, and only
      // that side's edge is wanted.
      const Pair upper = _mm_cmple_pd(yc, _mm_set1_pd(triangle.middle_y));
      const int sides = _mm_movemask_pd(upper);
      const Pair x_short =
          sides == 3   ? edge(triangle.upper, yc)
          : sides == 0 ? edge(triangle.lower, yc)
                       : _mm_or_pd(_mm_and_pd(upper, edge(triangle.upper, yc)),
                                   _mm_andnot_pd(upper, edge(triangle.lower, yc)));
      const Pair left = MinPair(x_long, x_short), right = MaxPair(x_long, x_short);
      const Pair half = _mm_set1_pd(0.5);
      // Both ends are held within a frame's reach of the columns, so that
      // they stay whole numbers of 32 bits however far off the edges are.
      const Pair limit = _mm_set1_pd(1e9), low_limit = _mm_set1_pd(-1e9);
      const Pair first =
          MaxPair(_mm_setzero_pd(),
                  CeilPair(_mm_sub_pd(MinPair(MaxPair(left, low_limit), limit), half)));
      const Pair end =
          MinPair(_mm_set1_pd(width_),
                  CeilPair(_mm_sub_pd(MaxPair(MinPair(right, limit), low_limit), half)));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(firsts + i), _mm_cvttpd_epi32(first));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(ends + i), _mm_cvttpd_epi32(end));
      if (!triangle.gouraud && !triangle.textured) continue;
      const Pair xc = _mm_add_pd(first, half);
      if (triangle.colours_near) {
        for (int k = 0; k < 4; ++k) {
          ToFixedPair<true>(AtPair(triangle.colour[k], xc, yc), colours[k] + i);
        }
      } else if (triangle.gouraud) {
        for (int k = 0; k < 4; ++k) ToFixedPair(AtPair(triangle.colour[k], xc, yc), colours[k] + i);
      }
      if (triangle.textured) {
        const Pair offset = _mm_set1_pd(triangle.texel_offset);
        Pair su = _mm_sub_pd(AtPair(triangle.s, xc, yc), offset);
        Pair tv = _mm_sub_pd(AtPair(triangle.t, xc, yc), offset);
        // Wrapping repeats every texture size, so far-scrolled coordinates
        // are brought near the texture first and keep their precision.
        if (triangle.wrap) {
          su = WrapPair(su, texture->Width());
          tv = WrapPair(tv, texture->Height());
        }
        if (triangle.coordinates_near) {
          ToFixedPair<true>(su, s_fixed + i);
          ToFixedPair<true>(tv, t_fixed + i);
        } else {
          ToFixedPair(su, s_fixed + i);
          ToFixedPair(tv, t_fixed + i);
        }
      }
    }
    raster::ShadeSpan at = triangle.span;
    for (int i = 0; triangle.textured && i < rows; ++i) {
      at.s = s_fixed[i];
      at.t = t_fixed[i];
      starts.inside[i] = raster::SpanInside(at, ends[i] - firsts[i], texture->Width(),
                                            texture->Height(), triangle.filtered, triangle.wrap);
      // An empty row is never drawn, and VisiblePixels takes at least a pixel.
      if (ends[i] <= firsts[i] || !starts.inside[i] || !SkipsClearEnds(triangle)) continue;
      std::tie(starts.leads[i], starts.keeps[i]) =
          VisiblePixels(at.s, at.ds, triangle.inverse_ds, ends[i] - firsts[i],
                        texture->Visible(at.t >> 16));
    }
  }
  // A span keeps only what differs from row to row; the rest stays in the
  // triangle's ShadeSpan, which each span's values are written into before
  // it is drawn.
  struct Span {
    std::uint32_t* target;
    int column, count, row;
    std::int32_t s, t;
    raster::ShadeFunction shade;
    // Drawn by fill_near_column.
    bool near = false;
  };
  // A wrapped span may be cut in three (see below).
  Span spans[3 * kMaxBandRows];
  raster::ShadeSpan span = triangle.span;
  int span_count = 0;
  std::uint32_t* const band = Row(row_begin);
  const std::ptrdiff_t width = row_pixels_;
  const raster::ShadeFunction shade = triangle.shade;
  const auto row_span = [band, width, shade](int i, int first, int end) {
    return Span{band + i * width + first, first, end - first, i, 0, 0, shade};
  };
  // An untextured row is one span as it stands.
  if (!triangle.textured) {
    for (int i = 0; i < rows; ++i) {
      if (firsts[i] < ends[i]) spans[span_count++] = row_span(i, firsts[i], ends[i]);
    }
  }
  if (triangle.textured) {
    // What every row asks of the triangle, held here: the calls below
    // would otherwise have it read again for each row.
    const int texture_width = texture->Width(), texture_height = texture->Height();
    const bool filtered = triangle.filtered, wrap = triangle.wrap;
    const bool skips = SkipsClearEnds(triangle), gouraud = triangle.gouraud;
    const std::int32_t ds = span.ds, dt = span.dt;
    const raster::ShadeFunction shade_inside = triangle.shade_inside;
    const raster::ShadeFunction shade_column = triangle.shade_column;
    const raster::FillFunction fill_near_column = triangle.fill_near_column;
    for (int i = 0; i < rows; ++i) {
      const int first = firsts[i], end = ends[i];
      if (first >= end) continue;
      Span at = row_span(i, first, end);
      at.s = span.s = s_fixed[i];
      at.t = span.t = t_fixed[i];
      const bool inside = starts.inside[i];
      if (inside && skips) {
        const int lead = starts.leads[i], keep = starts.keeps[i];
        if (lead >= keep) continue;
        at.target += lead;
        at.column += lead;
        at.count = keep - lead;
        at.s += ds * lead;
      }
      if (inside) at.shade = shade_inside;
      span.s = at.s;
      if (shade_column && raster::DownColumn(span, at.count)) {
        at.shade = shade_column;
      }
      if (fill_near_column && raster::NearColumn(span, at.count)) {
        at.near = true;
        spans[span_count++] = at;
        continue;
      }
      // A wrapped span that crosses the texture's edge (a turned image's
      // first pixel samples half a texel before it) keeps the wrapping
      // kernel only for the pixels about the edge; the run on one repeat
      // of the texture takes the quick one. A pixel's colour depends on
      // its own sample alone, so the cuts change none.
      if (!inside && wrap && !gouraud && at.shade == shade &&
          at.count >= kMinInsideRun) {
        const raster::SurfaceRun on = raster::RunOnSurface(span, at.count, texture_width,
                                                           texture_height, filtered);
        const int lead = on.lead, keep = on.keep;
        if (keep - lead >= kMinInsideRun) {
          if (lead > 0) {
            Span before = at;
            before.count = lead;
            spans[span_count++] = before;
          }
          Span run = at;
          run.target += lead, run.column += lead, run.count = keep - lead;
          run.s = on.s;
          run.t = on.t;
          run.shade = shade_inside;
          spans[span_count++] = run;
          if (keep == at.count) continue;
          at.target += keep, at.column += keep, at.count -= keep;
          at.s = raster::Advance(at.s, ds, keep);
          at.t = raster::Advance(at.t, dt, keep);
        }
      }
      spans[span_count++] = at;
    }
  }
  if (cover != nullptr) {
    for (int i = 0; i < span_count; ++i) {
      cover->Mark(row_begin + spans[i].row, spans[i].column, spans[i].column + spans[i].count);
    }
  }
  for (int i = 0; i < span_count; ++i) {
    const Span& at = spans[i];
    if (triangle.textured) {
      span.s = at.s;
      span.t = at.t;
    }
    if (triangle.gouraud) {
      for (int k = 0; k < 4; ++k) span.colour[k] = colours[k][at.row];
    }
    // The span's kernel and the blend in one pass where they come so.
    const raster::FillFunction fill = !triangle.textured ? triangle.fill
                                      : at.near ? triangle.fill_near_column
                                      : at.shade == triangle.shade_column ? triangle.fill_column
                                                                          : nullptr;
    if (fill) {
      fill(span, at.target, at.count);
      continue;
    }
    // Where the row has room, a blend ends in a whole step of kStep, which
    // gives the pixels past the span their own values back, with no masked
    // last step; and a copy is shaded straight into the frame, the pixels
    // it writes past the span kept aside and put back. Only within the row,
    // whose pixels past the span no other thread draws.
    constexpr int kStep = 8, kPast = kStep - 1;
    const bool room = at.column + (at.count + kPast) / kStep * kStep <= width_;
    if (!triangle.copies) {
      at.shade(span, scratch.data(), at.count);
      (room ? triangle.blend_in_row : triangle.blend)(scratch.data(), at.target, at.count);
      continue;
    }
    if (at.column + at.count + kPast <= width_) {
      std::uint32_t past[kPast];
      std::memcpy(past, at.target + at.count, sizeof past);
      at.shade(span, at.target, at.count);
      std::memcpy(at.target + at.count, past, sizeof past);
      continue;
    }
    at.shade(span, scratch.data(), at.count);
    triangle.blend(scratch.data(), at.target, at.count);
  }
}

}  // namespace vexel::platform
