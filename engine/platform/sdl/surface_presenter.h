// Presents the frame through the window's own surface, with no renderer.
// Where the frame fits the surface unscaled and the surface keeps the
// device's byte order, the device draws straight into the surface's rows,
// and showing a frame is only handing the surface to the windowing
// system; otherwise the frame is copied (and, full screen, scaled with
// linear filtering) into it. Without a GPU the video start keeps OpenGL
// out of that surface too (sdl_video.h). Main thread only.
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
  // Hands the frame back to the device drawing into the window, if any.
  ~SurfacePresenter() override;

  PresentPath Path() const override { return PresentPath::kWindowSurface; }
  // The window surface's own order, where it is one the device draws in.
  PixelOrder Order() const override { return order_; }
  SDL_Point OutputSize() const override;
  void Show(SoftwareDevice& device) override;
  void ShowAgain(SoftwareDevice& device) override;
  PixmapPtr ReadShown() override;

 private:
  SurfacePresenter(SDL_Window* window, int frame_width, int frame_height, PixelOrder order);
  // The frame's order as an SDL pixel format.
  Uint32 FrameFormat() const;
  bool SwapsRedBlue(Uint32 format) const;
  // Whether the device can draw this frame straight into the surface.
  bool DrawsInto(const SDL_Surface& surface) const;
  // The device draws into its own frame again, which gets the picture
  // from the window surface.
  void Release();
  void CopyInto(const DrawTarget& frame, SDL_Surface* surface, int x, int y);
  void Scale(const DrawTarget& frame, SDL_Surface* surface);

  PixelOrder order_;
  // The surface whose letterbox bars are already black.
  SDL_Surface* cleared_ = nullptr;
  // The window surface the device draws into, and that device; null while
  // it draws into its own frame.
  SDL_Surface* drawn_into_ = nullptr;
  SoftwareDevice* device_ = nullptr;
  FrameScaler scaler_;
  // The frame as an SDL surface, for formats SDL must convert while scaling.
  SDL_Surface* staging_ = nullptr;
};

}  // namespace vexel::platform::sdl
