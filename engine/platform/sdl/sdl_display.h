// Real displays through SDL2: a 1024x768 window, or full screen at the
// desktop resolution with the frame scaled and letterboxed. On OpenGL the
// window carries a 2.1 compatibility context; on the software device the
// finished frame is shown by the cheaper of SDL's ways (frame_presenter.h). The window is attached to the
// SdlSystem with its frame mapping, so mouse positions map both ways.
// The window stays hidden until the first frame is presented, so a player
// never sees it black while the display opens and the first frame is drawn.
// Presenting with sync keeps to the display's rate (60 Hz) where vertical
// sync does not already hold it there. Main thread only.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>

#include "engine/platform/display/device_renderer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/sdl/frame_presenter.h"
#include "engine/platform/sdl/frame_rate_log.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_system.h"

namespace vexel::platform::sdl {

class SdlDisplay : public Display {
 public:
  // Throws vexel::Error "Graphics could not be opened: ..." with SDL's
  // reason when the window or context cannot be made, and " Graphics could
  // not be opened: no display found." without a display (see
  // StartVisibleVideo).
  explicit SdlDisplay(const DisplayRequest& request);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  Renderer& GetRenderer() override;
  void Close() override;
  void Present(int sync) override;

  const FrameMapping& Mapping() const { return mapping_; }
  // How the software device's frame is shown; null on OpenGL.
  FramePresenter* Presenter() { return presenter_.get(); }

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct ContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
  };

  void OpenGl(int drawable_width, int drawable_height);
  void OpenSoftware(int window_width, int window_height);
  void Pace();
  // Maps the window the first time a frame is presented.
  void ShowOnce();

  bool video_ = false;
  bool shown_ = false;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  std::unique_ptr<FramePresenter> presenter_;
  std::unique_ptr<GlRenderer> gl_;
  std::unique_ptr<DeviceRenderer> device_;
  FrameMapping mapping_;
  std::chrono::steady_clock::time_point last_present_;
  FrameRateLog frame_rate_log_;
};

// Makes OpenDisplay open SDL displays from now on.
void InstallSdlDisplay();
// How software-device displays opened from now on show their frame; the
// default is the cheaper way on this machine.
void ChoosePresentPath(PresentPath path);

}  // namespace vexel::platform::sdl
