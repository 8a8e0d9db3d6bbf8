#include "engine/platform/sdl/surface_presenter.h"

#include <algorithm>

#include "engine/platform/sdl/frame_copy.h"

namespace vexel::platform::sdl {

namespace {

// Bytes R, G, B, A in memory, as the device writes them.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ABGR8888;

// Whether rows can go straight into the surface, red and blue swapped or
// not; other formats go through SDL's conversion.
bool CopiesDirectly(Uint32 format) {
  return format == kFrameFormat || format == SDL_PIXELFORMAT_XBGR8888 ||
         format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
}

bool SwapsRedBlue(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
}

std::uint8_t* PixelAt(SDL_Surface* surface, int x, int y) {
  return static_cast<std::uint8_t*>(surface->pixels) +
         static_cast<std::ptrdiff_t>(y) * surface->pitch + x * surface->format->BytesPerPixel;
}

}  // namespace

std::unique_ptr<SurfacePresenter> SurfacePresenter::Create(SDL_Window* window, int frame_width,
                                                           int frame_height) {
  if (SDL_GetWindowSurface(window) == nullptr) return nullptr;
  return std::unique_ptr<SurfacePresenter>(
      new SurfacePresenter(window, frame_width, frame_height));
}

SurfacePresenter::SurfacePresenter(SDL_Window* window, int frame_width, int frame_height)
    : FramePresenter(window, frame_width, frame_height) {}

SurfacePresenter::~SurfacePresenter() {
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
}

SDL_Point SurfacePresenter::OutputSize() const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return SDL_Point{frame_width_, frame_height_};
  return SDL_Point{surface->w, surface->h};
}

void SurfacePresenter::CopyInto(const std::uint8_t* frame, SDL_Surface* surface, int x, int y) {
  // Clipped to the surface, in case the window came out smaller than asked.
  const int width = std::min(frame_width_, surface->w - x);
  const int height = std::min(frame_height_, surface->h - y);
  if (width <= 0 || height <= 0 || x < 0 || y < 0) return;
  const Uint32 format = surface->format->format;
  if (CopiesDirectly(format)) {
    CopyFrameRows(FrameRows{frame, frame_width_ * 4, width, height},
                  SurfaceRows{PixelAt(surface, x, y), surface->pitch, width, height},
                  SwapsRedBlue(format));
  } else {
    SDL_ConvertPixels(width, height, kFrameFormat, frame, frame_width_ * 4, format,
                      PixelAt(surface, x, y), surface->pitch);
  }
}

void SurfacePresenter::Scale(const std::uint8_t* frame, SDL_Surface* surface) {
  SDL_Rect target;
  const SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&target_, &bounds, &target)) return;
  const Uint32 format = surface->format->format;
  if (CopiesDirectly(format) && SDL_RectEquals(&target, &target_)) {
    scaler_.Scale(FrameRows{frame, frame_width_ * 4, frame_width_, frame_height_},
                   SurfaceRows{PixelAt(surface, target.x, target.y), surface->pitch, target.w,
                               target.h},
                   SwapsRedBlue(format));
    return;
  }
  // Odd formats and clipped targets: SDL's own conversion and stretch.
  if (staging_ == nullptr) {
    staging_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame), frame_width_,
                                                  frame_height_, 32, frame_width_ * 4,
                                                  kFrameFormat);
    if (staging_ == nullptr) return;
    SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
  }
  staging_->pixels = const_cast<std::uint8_t*>(frame);
  SDL_Rect wanted = target_;
  SDL_BlitScaled(staging_, nullptr, surface, &wanted);
}

void SurfacePresenter::Show(const std::uint8_t* frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const bool whole = surface != cleared_;
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    cleared_ = surface;
  }
  if (target_.w == frame_width_ && target_.h == frame_height_) {
    CopyInto(frame, surface, target_.x, target_.y);
  } else {
    Scale(frame, surface);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &target_, 1);
  }
}

void SurfacePresenter::ShowAgain(const std::uint8_t* frame) {
  if (SDL_UpdateWindowSurface(window_) == 0) return;
  // A window that changed its size on the way to the screen (full screen)
  // has a new surface, which gets the whole frame and its bars.
  cleared_ = nullptr;
  Show(frame);
}

PixmapPtr SurfacePresenter::ReadShown() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return nullptr;
  auto shown = CreatePixmap(surface->w, surface->h);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, kFrameFormat, shown->Pixels(), shown->Pitch());
  return shown;
}

}  // namespace vexel::platform::sdl
