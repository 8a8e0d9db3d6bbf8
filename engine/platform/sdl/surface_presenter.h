// Presents the frame through the window's own surface: the frame is copied
// (and, full screen, scaled with linear filtering) into the surface that
// the windowing system shows, with no renderer; without a GPU the video
// start keeps OpenGL out of that surface too (sdl_video.h).
// Main thread only.
#pragma once

#include <memory>

#include "engine/platform/sdl/frame_copy.h"
#include "engine/platform/sdl/frame_presenter.h"

namespace vexel::platform::sdl {

class SurfacePresenter : public FramePresenter {
 public:
  // Null, with SDL's reason pending, when the window has no surface.
  static std::unique_ptr<SurfacePresenter> Create(SDL_Window* window, int frame_width,
                                                  int frame_height);
  ~SurfacePresenter() override;

  PresentPath Path() const override { return PresentPath::kWindowSurface; }
  SDL_Point OutputSize() const override;
  void Show(const std::uint8_t* frame) override;
  void ShowAgain(const std::uint8_t* frame) override;
  PixmapPtr ReadShown() override;

 private:
  SurfacePresenter(SDL_Window* window, int frame_width, int frame_height);
  void CopyInto(const std::uint8_t* frame, SDL_Surface* surface, int x, int y);
  void Scale(const std::uint8_t* frame, SDL_Surface* surface);

  // The surface whose letterbox bars are already black.
  SDL_Surface* cleared_ = nullptr;
  FrameScaler scaler_;
  // The frame as an SDL surface, for formats SDL must convert while scaling.
  SDL_Surface* staging_ = nullptr;
};

}  // namespace vexel::platform::sdl
