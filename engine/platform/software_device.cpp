/*
 * Draws triangles in software into a 32-bit frame by recording each clear and triangle as a job,
 * together with the render and texture state current at that moment, and rasterising the jobs
 * later. Flush gives the whole job list to a pool of workers. Each worker walks every job in order
 * but writes only its own interleaved bands of rows, so no two workers touch the same pixel and
 * each row still sees its jobs in recorded order. Frame, ReadFrame, SetThreads and the job-count
 * limit all flush first. For each triangle, Rasterize builds attribute planes, then for each
 * covered row picks raster kernels and runs them over one span.
 */
#include "engine/platform/software_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/platform/software_raster.h"

namespace vexel::platform {

namespace {

// 0xAARRGGBB to the frame's byte order R, G, B, A.
std::uint32_t ToFrameOrder(std::uint32_t argb) {
  // Keeps alpha and green in place and swaps the red and blue bytes, so 0x80112233 becomes
  // 0x80332211.
  return (argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
}

// Setters ignore a factor outside this range and keep the previous one.
bool KnownFactor(int factor) { return factor >= kBlendZero && factor <= kBlendInvDestColor; }

// Limits for fixed-point conversion, so absurd coordinates stay defined.
constexpr double kFixedLimit = 1.5e9;

// Converts to 16.16 fixed point, so 2.5 becomes 163840; NaN gives 0, and the clamp holds huge
// values at 1500000000, inside the int32 range.
std::int32_t ToFixed(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value * 65536.0, -kFixedLimit, kFixedLimit));
}

// An attribute as a plane over the screen: value = at + ddx * x + ddy * y.
struct Plane {
  double at = 0, ddx = 0, ddy = 0;
  double At(double x, double y) const { return at + ddx * x + ddy * y; }
};

// Holds vertex a, the edges from a to b and from a to c, and 1 over their cross product; either
// winding gives the same plane, because the sign cancels in the gradients.
struct Setup {
  double x0, y0, e1x, e1y, e2x, e2y, inverse_area;
  // For a=(0,0), b=(4,0), c=(0,2) with values 0, 8 and 4, the area is 8, ddx = (8*2 - 4*0)/8 = 2,
  // ddy = (4*4 - 8*0)/8 = 2 and at = 0, which gives 8 at b and 4 at c.
  Plane Of(double a0, double a1, double a2) const {
    const double d1 = a1 - a0, d2 = a2 - a0;
    Plane plane;
    plane.ddx = (d1 * e2y - d2 * e1y) * inverse_area;
    plane.ddy = (d2 * e1x - d1 * e2x) * inverse_area;
    plane.at = a0 - plane.ddx * x0 - plane.ddy * y0;
    return plane;
  }
};

double Channel(std::uint32_t argb, int k) {
  // k counts R, G, B, A.
  static constexpr int kShift[4] = {16, 8, 0, 24};
  // Returns 0 to 255; the shift table reads red from bits 16-23 and alpha from bits 24-31 of the
  // ARGB word.
  return static_cast<double>((argb >> kShift[k]) & 0xffu);
}

}  // namespace

// Copies the pixmap into a buffer with a one-texel border on every side, filled by repeating the
// nearest edge texel, so samplers may read index -1 and index width or height without a bounds
// check. Sizes below 1 become 1.
Surface::Surface(const Pixmap& pixels, bool filtered)
    : width_(std::max(pixels.Width(), 1)),
      height_(std::max(pixels.Height(), 1)),
      filtered_(filtered),
      texels_(static_cast<std::size_t>(width_ + 2) * (height_ + 2)) {
  const int stride = Stride();
  for (int y = -1; y <= height_; ++y) {
    // Rows -1 and height copy rows 0 and height-1, which forms the top and bottom border.
    const int from_y = std::clamp(y, 0, pixels.Height() - 1);
    std::uint32_t* row = texels_.data() + static_cast<std::size_t>(y + 1) * stride;
    if (pixels.Width() == 0 || pixels.Height() == 0) continue;
    std::memcpy(row + 1, pixels.Row(from_y), static_cast<std::size_t>(pixels.Width()) * 4);
    // The border columns repeat the first and last texel of the row.
    row[0] = row[1];
    row[width_ + 1] = row[width_];
  }
}

namespace {

int AutomaticThreads() {
  // hardware_concurrency may report 0, so the count is kept between 1 and 8.
  const unsigned processors = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(processors, 1u, 8u));
}

// Rows go to workers in bands of this many, interleaved, so that a cluster
// of sprites spreads over every worker.
constexpr int kBandRows = 8;

// After this many recorded jobs, Record flushes on its own.
constexpr std::size_t kMaxRecorded = 1 << 16;

}  // namespace

// Sizes below 1 become 1, and the frame starts as opaque black. A thread count of 0 or less means
// one worker per processor, with at most 8.
SoftwareDevice::SoftwareDevice(int width, int height, int threads)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      frame_(static_cast<std::size_t>(width_) * height_, 0xff000000u),
      workers_(std::make_unique<RasterWorkers>(threads > 0 ? threads : AutomaticThreads())) {}

SoftwareDevice::~SoftwareDevice() = default;

void SoftwareDevice::SetThreads(int threads) {
  // Recorded jobs are rasterised with the old pool before it is replaced; a count below 1 becomes
  // 1.
  Flush();
  workers_ = std::make_unique<RasterWorkers>(std::max(threads, 1));
}

// While valid_ is false, DrawPrimitive ignores every draw; Clear still records.
void SoftwareDevice::Invalidate() {
  valid_ = false;
  jobs_.clear();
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
  // Only stage 0 is stored. A colour op other than modulate or add-smooth is ignored. Any other
  // state is taken as the addressing mode and accepts only wrap or clamp.
  if (stage != 0) return;
  if (state == TextureStageState::kColorOp) {
    if (value == kTextureOpModulate || value == kTextureOpAddSmooth) color_op_ = value;
  } else if (value == kTextureWrap || value == kTextureClamp) {
    address_ = value;
  }
}

int SoftwareDevice::GetTextureStageState(int stage, TextureStageState state) const {
  // Other stages read as 0, and any state except the colour op returns the addressing mode.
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
  job.clear_colour = ToFrameOrder(argb);
  jobs_.push_back(std::move(job));
}

const std::uint32_t* SoftwareDevice::Frame() {
  // Flushes first, so the pointer shows every recorded draw: width times height pixels in frame
  // byte order.
  Flush();
  return frame_.data();
}

void SoftwareDevice::Flush() {
  if (jobs_.empty()) return;
  const int workers = workers_->Count();
  // Every worker runs the full list in order, and Rasterize limits each one to its own bands, so
  // overlapping triangles blend in draw order without locking. The list is emptied only after Run
  // returns.
  workers_->Run([this, workers](int worker) {
    for (const Job& job : jobs_) Rasterize(job, worker, workers);
  });
  jobs_.clear();
}

PixmapPtr SoftwareDevice::ReadFrame() {
  Flush();
  auto pixmap = CreatePixmap(width_, height_);
  // Copies width*height pixels of four bytes each, and the pixmap is marked as having no alpha.
  std::memcpy(pixmap->Pixels(), frame_.data(), frame_.size() * 4);
  pixmap->SetHasAlpha(false);
  return pixmap;
}

void SoftwareDevice::DrawPrimitive(Primitive primitive, VertexFormat format,
                                   const DeviceVertex* vertices, int count) {
  if (!valid_ || vertices == nullptr || count < 3) return;
  // Texturing needs both the textured vertex format and a bound stage-0 texture; otherwise only
  // the diffuse colour is drawn.
  const bool textured = format == VertexFormat::kDiffuseTex1 && texture_ != nullptr;
  // A fan joins vertex 0 to each consecutive pair, and any other primitive is read as a strip.
  // Five vertices give fan (0,1,2),(0,2,3),(0,3,4) or strip (0,1,2),(1,2,3),(2,3,4).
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
    // A triangle with any non-finite coordinate is dropped whole.
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
  }
  Job job;
  job.vertices[0] = a, job.vertices[1] = b, job.vertices[2] = c;
  // Positions snap to 1/256 pixel as OpenGL rasterisers do, so an edge
  // that passes a pixel centre decides the same way on both back ends.
  for (DeviceVertex& v : job.vertices) {
    v.x = std::round(v.x * 256.0f) / 256.0f;
    v.y = std::round(v.y * 256.0f) / 256.0f;
  }
  // The states are copied into the job, so state set after this call leaves recorded triangles
  // unchanged; the job keeps its own copy of the texture pointer.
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

void SoftwareDevice::Rasterize(const Job& job, int worker, int workers) {
  if (job.clear) {
    // Worker w fills bands that start at row 8w and steps by 8 times the worker count. With 3
    // workers, worker 1 fills rows 8-15, 32-39 and so on, and the last band is cut at the frame
    // bottom.
    for (int row = worker * kBandRows; row < height_; row += workers * kBandRows) {
      const int rows = std::min(kBandRows, height_ - row);
      std::fill_n(frame_.data() + static_cast<std::size_t>(row) * width_,
                  static_cast<std::size_t>(rows) * width_, job.clear_colour);
    }
    return;
  }
  const DeviceVertex& a = job.vertices[0];
  const DeviceVertex& b = job.vertices[1];
  const DeviceVertex& c = job.vertices[2];
  const bool textured = job.textured;
  const Surface* texture = job.texture.get();
  Setup setup{a.x, a.y, b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y, 0};
  const double area = setup.e1x * setup.e2y - setup.e2x * setup.e1y;
  // A zero cross product means the points are collinear, so nothing is drawn.
  if (area == 0) return;
  setup.inverse_area = 1.0 / area;

  const double top = std::min({a.y, b.y, c.y});
  const double bottom = std::max({a.y, b.y, c.y});
  // A row is covered when its centre y + 0.5 lies in [top, bottom). Top 2.5 and bottom 5.5 give
  // rows 2 to 4; row 5's centre lies on the bottom edge and is left out.
  const int row_first = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
  const int row_end = std::min(height_, static_cast<int>(std::ceil(bottom - 0.5)));
  if (row_first >= row_end) return;

  raster::ShadeSpan span;
  Plane colour[4];
  for (int k = 0; k < 4; ++k) {
    colour[k] = setup.Of(Channel(a.diffuse, k), Channel(b.diffuse, k), Channel(c.diffuse, k));
  }
  // Equal vertex colours need no interpolation, so the span gets one constant 16.16 colour.
  // Otherwise it gets per-pixel steps here and a start value on each row.
  const bool gouraud = a.diffuse != b.diffuse || a.diffuse != c.diffuse;
  if (!gouraud) {
    for (int k = 0; k < 4; ++k) {
      span.colour[k] = static_cast<std::int32_t>(Channel(a.diffuse, k)) << 16;
    }
  } else {
    for (int k = 0; k < 4; ++k) span.dcolour[k] = ToFixed(colour[k].ddx);
  }

  Plane s, t;
  double texel_offset = 0;
  raster::ColourOp op = raster::ColourOp::kNone;
  if (textured) {
    const Surface& surface = *texture;
    span.texels = surface.Origin();
    span.stride = surface.Stride();
    span.width_mask = surface.Width() - 1;
    span.height_mask = surface.Height() - 1;
    // Coordinates are scaled to texel units, so u = 0.5 on a 64-wide texture is 32. The filtered
    // half-texel shift puts a texel centre, such as 32.5, on the whole number 32.
    s = setup.Of(a.u * surface.Width(), b.u * surface.Width(), c.u * surface.Width());
    t = setup.Of(a.v * surface.Height(), b.v * surface.Height(), c.v * surface.Height());
    span.ds = ToFixed(s.ddx);
    span.dt = ToFixed(t.ddx);
    texel_offset = surface.Filtered() ? 0.5 : 0.0;
    // A flat white tint changes nothing, so no colour op is applied unless add-smooth is set.
    const bool white = !gouraud && a.diffuse == 0xffffffffu;
    if (job.color_op == kTextureOpAddSmooth) {
      op = raster::ColourOp::kAddSmooth;
    } else if (!white) {
      op = raster::ColourOp::kModulate;
    }
  }
  const bool filtered = textured && texture->Filtered();
  const bool wrap = job.address == kTextureWrap;
  const raster::ShadeFunction shade = raster::PickShade(
      textured, filtered, wrap ? raster::Address::kWrap : raster::Address::kClamp, op, gouraud);
  // This kernel skips the addressing step and is used only on spans that SpanInside accepts.
  const raster::ShadeFunction shade_inside =
      raster::PickShade(textured, filtered, raster::Address::kInside, op, gouraud);
  const raster::BlendFunction blend =
      raster::PickBlend(job.blend, job.src_blend, job.dest_blend, job.alpha_test);

  // Room for a whole frame row, rounded up to the kernels' four-pixel step.
  thread_local std::vector<std::uint32_t> scratch;
  scratch.resize(static_cast<std::size_t>(width_) + 4);

  // Each edge that spans rows, with its x at y0 and its slope.
  struct Edge {
    double top, bottom, x0, y0, slope;
  };
  Edge edges[3];
  int edge_count = 0;
  const double xs[3] = {a.x, b.x, c.x};
  const double ys[3] = {a.y, b.y, c.y};
  for (int e = 0; e < 3; ++e) {
    const int f = (e + 1) % 3;
    // Horizontal edges are skipped; the slanted edges that meet them still bound every row.
    if (ys[e] == ys[f]) continue;
    edges[edge_count++] = Edge{std::min(ys[e], ys[f]), std::max(ys[e], ys[f]), xs[e], ys[e],
                               (xs[f] - xs[e]) / (ys[f] - ys[e])};
  }
  for (int row = row_first; row < row_end; ++row) {
    if ((row / kBandRows) % workers != worker) {
      // Jumps to the last row of this band so the loop increment lands on the next band: row 10 in
      // a band that is not ours becomes 15, then 16.
      row = (row / kBandRows + 1) * kBandRows - 1;  // on to the next band
      continue;
    }
    const double yc = row + 0.5;
    double left = 1e300, right = -1e300;
    for (int e = 0; e < edge_count; ++e) {
      const Edge& edge = edges[e];
      // Each edge is half-open in y, so a centre on the middle vertex is counted only by the edge
      // that starts there.
      if (yc < edge.top || yc >= edge.bottom) continue;
      const double x = edge.x0 + (yc - edge.y0) * edge.slope;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) continue;
    // Pixel centres in [left, right) are filled: left 1.2 and right 4.5 give first 1 and end 4,
    // which is pixels 1 to 3. The ±1e9 limits keep the int conversion defined.
    const int first = std::max(0, static_cast<int>(std::ceil(std::max(left, -1e9) - 0.5)));
    const int end = std::min(width_, static_cast<int>(std::ceil(std::min(right, 1e9) - 0.5)));
    if (first >= end) continue;
    const double xc = first + 0.5;
    if (gouraud) {
      for (int k = 0; k < 4; ++k) span.colour[k] = ToFixed(colour[k].At(xc, yc));
    }
    if (textured) {
      double su = s.At(xc, yc) - texel_offset, tv = t.At(xc, yc) - texel_offset;
      // Wrapping repeats every texture size, so far-scrolled coordinates
      // are brought near the texture first and keep their precision.
      if (wrap) {
        // For example, 200.5 on a 64-wide texture becomes 200.5 - 3*64 = 8.5.
        su -= std::floor(su / texture->Width()) * texture->Width();
        tv -= std::floor(tv / texture->Height()) * texture->Height();
      }
      span.s = ToFixed(su);
      span.t = ToFixed(tv);
    }
    const int count = end - first;
    // Wrapped spans always use the wrapping kernel; clamped spans switch to the unchecked one when
    // every sample stays in range.
    const bool inside = textured && !wrap &&
                        raster::SpanInside(span, count, texture->Width(), texture->Height(),
                                           filtered);
    (inside ? shade_inside : shade)(span, scratch.data(), count);
    // The kernel shades into this thread's scratch row, and the blend merges that row into the
    // frame row starting at column first.
    blend(scratch.data(), frame_.data() + static_cast<std::size_t>(row) * width_ + first, count);
  }
}

}  // namespace vexel::platform
