#include "engine/platform/sdl/surface_presenter.h"

#include <algorithm>

#include "engine/platform/sdl/frame_copy.h"

namespace vexel::platform::sdl {

namespace {

// Whether rows can go straight into the surface, red and blue swapped or
// not; other formats go through SDL's conversion.
bool CopiesDirectly(Uint32 format) {
  return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888 ||
         format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
}

// Bytes B, G, R first in memory.
bool BlueFirst(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
}

std::uint8_t* PixelAt(SDL_Surface* surface, int x, int y) {
  return static_cast<std::uint8_t*>(surface->pixels) +
         static_cast<std::ptrdiff_t>(y) * surface->pitch + x * surface->format->BytesPerPixel;
}

}  // namespace

std::unique_ptr<SurfacePresenter> SurfacePresenter::Create(SDL_Window* window, int frame_width,
                                                           int frame_height) {
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return nullptr;
  const PixelOrder order =
      BlueFirst(surface->format->format) ? PixelOrder::kBgra : PixelOrder::kRgba;
  return std::unique_ptr<SurfacePresenter>(
      new SurfacePresenter(window, frame_width, frame_height, order));
}

SurfacePresenter::SurfacePresenter(SDL_Window* window, int frame_width, int frame_height,
                                   PixelOrder order)
    : FramePresenter(window, frame_width, frame_height), order_(order) {}

SurfacePresenter::~SurfacePresenter() {
  Release();
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
}

Uint32 SurfacePresenter::FrameFormat() const {
  return order_ == PixelOrder::kBgra ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
}

bool SurfacePresenter::SwapsRedBlue(Uint32 format) const {
  return BlueFirst(format) != BlueFirst(FrameFormat());
}

bool SurfacePresenter::DrawsInto(const SDL_Surface& surface) const {
  const Uint32 format = surface.format->format;
  return target_.w == frame_width_ && target_.h == frame_height_ && target_.x >= 0 &&
         target_.y >= 0 && target_.x + target_.w <= surface.w &&
         target_.y + target_.h <= surface.h && CopiesDirectly(format) && !SwapsRedBlue(format) &&
         !SDL_MUSTLOCK(&surface) && surface.pitch % 4 == 0;
}

void SurfacePresenter::Release() {
  if (device_ != nullptr) device_->SetTarget(DrawTarget{});
  device_ = nullptr;
  drawn_into_ = nullptr;
  cleared_ = nullptr;
}

SDL_Point SurfacePresenter::OutputSize() const {
  const SDL_Surface* surface =
      drawn_into_ != nullptr ? drawn_into_ : SDL_GetWindowSurface(window_);
  if (surface == nullptr) return SDL_Point{frame_width_, frame_height_};
  return SDL_Point{surface->w, surface->h};
}

void SurfacePresenter::CopyInto(const DrawTarget& frame, SDL_Surface* surface, int x, int y) {
  // Clipped to the surface, in case the window came out smaller than asked.
  const int width = std::min(frame_width_, surface->w - x);
  const int height = std::min(frame_height_, surface->h - y);
  if (width <= 0 || height <= 0 || x < 0 || y < 0) return;
  const Uint32 format = surface->format->format;
  if (CopiesDirectly(format)) {
    CopyFrameRows(FrameRows{frame.pixels, frame.pitch, width, height},
                  SurfaceRows{PixelAt(surface, x, y), surface->pitch, width, height},
                  SwapsRedBlue(format));
  } else {
    SDL_ConvertPixels(width, height, FrameFormat(), frame.pixels, frame.pitch, format,
                      PixelAt(surface, x, y), surface->pitch);
  }
}

void SurfacePresenter::Scale(const DrawTarget& frame, SDL_Surface* surface) {
  SDL_Rect target;
  const SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&target_, &bounds, &target)) return;
  const Uint32 format = surface->format->format;
  if (CopiesDirectly(format) && SDL_RectEquals(&target, &target_)) {
    scaler_.Scale(FrameRows{frame.pixels, frame.pitch, frame_width_, frame_height_},
                  SurfaceRows{PixelAt(surface, target.x, target.y), surface->pitch, target.w,
                              target.h},
                  SwapsRedBlue(format));
    return;
  }
  // Odd formats and clipped targets: SDL's own conversion and stretch.
  if (staging_ == nullptr) {
    staging_ = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels, frame_width_, frame_height_, 32,
                                                  frame.pitch, FrameFormat());
    if (staging_ == nullptr) return;
    SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
  }
  staging_->pixels = frame.pixels;
  SDL_Rect wanted = target_;
  SDL_BlitScaled(staging_, nullptr, surface, &wanted);
}

void SurfacePresenter::Show(SoftwareDevice& device) {
  if (drawn_into_ != nullptr) {
    device.Finish();
    if (SDL_UpdateWindowSurfaceRects(window_, &target_, 1) == 0) return;
    // SDL has let the surface go (a new size, full screen). Its pixels
    // last until SDL_GetWindowSurface makes the new one, so the frame is
    // taken out of them first.
    Release();
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const bool whole = surface != cleared_;
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    cleared_ = surface;
  }
  if (DrawsInto(*surface)) {
    // The surface gets the frame drawn so far, then this frame's draws.
    device.SetTarget(DrawTarget{PixelAt(surface, target_.x, target_.y), surface->pitch});
    drawn_into_ = surface;
    device_ = &device;
    device.Finish();
  } else if (target_.w == frame_width_ && target_.h == frame_height_) {
    CopyInto(device.Finish(), surface, target_.x, target_.y);
  } else {
    Scale(device.Finish(), surface);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &target_, 1);
  }
}

void SurfacePresenter::ShowAgain(SoftwareDevice& device) {
  if (SDL_UpdateWindowSurface(window_) == 0) return;
  // A window that changed its size on the way to the screen (full screen)
  // has a new surface, which gets the whole frame and its bars.
  Release();
  Show(device);
}

PixmapPtr SurfacePresenter::ReadShown() {
  // The surface drawn into holds what was shown even once SDL has let it go.
  SDL_Surface* surface = drawn_into_ != nullptr ? drawn_into_ : SDL_GetWindowSurface(window_);
  if (surface == nullptr) return nullptr;
  auto shown = CreatePixmap(surface->w, surface->h);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_ABGR8888, shown->Pixels(), shown->Pitch());
  return shown;
}

}  // namespace vexel::platform::sdl
