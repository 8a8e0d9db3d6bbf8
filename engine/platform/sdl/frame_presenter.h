// Shows the software device's finished frame in an SDL window, scaled and
// letterboxed into the given target rectangle of the window's output. Two
// ways exist: through an SDL renderer (a texture upload and a draw, worth
// it on a real GPU) and through the window's own surface (the device draws
// straight into it where the frame fits unscaled, else a copy; far cheaper
// where the renderer would be OpenGL on a software rasteriser).
// MakeFramePresenter picks the cheaper one unless told which. The device
// is made in the presenter's Order and outlives the presenter. Main thread
// only.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/platform/pixmap.h"
#include "engine/platform/software/software_device.h"

namespace vexel::platform::sdl {

enum class PresentPath { kCheapest, kRenderer, kWindowSurface };

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;
  virtual PresentPath Path() const = 0;
  // The byte order the device should draw in to be shown the cheapest way.
  virtual PixelOrder Order() const = 0;
  // The window's output size in pixels.
  virtual SDL_Point OutputSize() const = 0;
  // Sets where the frame goes in the output.
  void SetTarget(const SDL_Rect& target) { target_ = target; }
  // Finishes the device's frame and shows it.
  virtual void Show(SoftwareDevice& device) = 0;
  // Puts the last frame shown, bars included, in the window once more: the
  // first frame is shown while the window is still hidden, so that once the
  // window is mapped only this is left to do.
  virtual void ShowAgain(SoftwareDevice& device) = 0;
  // What the last Show put in the window, the whole output, bars included.
  virtual PixmapPtr ReadShown() = 0;

 protected:
  FramePresenter(SDL_Window* window, int frame_width, int frame_height)
      : window_(window), frame_width_(frame_width), frame_height_(frame_height) {}

  SDL_Window* window_;
  int frame_width_;
  int frame_height_;
  SDL_Rect target_{0, 0, 0, 0};
};

// Throws vexel::Error "Graphics could not be opened: ..." when the window
// can show nothing.
std::unique_ptr<FramePresenter> MakeFramePresenter(SDL_Window* window, int frame_width,
                                                   int frame_height,
                                                   PresentPath path = PresentPath::kCheapest);

}  // namespace vexel::platform::sdl
