#include "engine/platform/sdl/sdl_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/platform/app_title.h"
#include "engine/platform/error.h"
#include "engine/platform/sdl/gpu_probe.h"
#include "engine/platform/sdl/sdl_video.h"
#include "engine/platform/sdl/sdl_window_icon.h"
#include "engine/platform/text.h"

namespace vexel::platform::sdl {

namespace {

PresentPath present_path = PresentPath::kCheapest;

[[noreturn]] void Fail(const char* what) {
  throw Error(std::string("Graphics could not be opened: ") + what + ": " + SDL_GetError());
}

// Fits the frame into the drawable, centred, keeping its shape.
FrameMapping Fit(int frame_width, int frame_height, int width, int height) {
  FrameMapping mapping;
  // The tighter of the two sides sets the scale.
  const bool width_fits = static_cast<long long>(width) * frame_height <=
                          static_cast<long long>(height) * frame_width;
  mapping.window_span = width_fits ? width : height;
  mapping.frame_span = width_fits ? frame_width : frame_height;
  mapping.scale = static_cast<float>(mapping.window_span) / mapping.frame_span;
  mapping.offset_x = static_cast<int>(std::lround((width - frame_width * mapping.scale) / 2));
  mapping.offset_y = static_cast<int>(std::lround((height - frame_height * mapping.scale) / 2));
  return mapping;
}

// OpenGL on a CPU rasteriser still draws, only dearer than our own device;
// the player hears of it once, however often the display is opened.
void WarnOfSoftwareGl() {
  static bool warned = false;
  if (warned) return;
  const std::string rasteriser = CurrentGlSoftwareRasteriser();
  if (rasteriser.empty()) return;
  warned = true;
  std::fprintf(stderr,
               "OpenGL runs on the CPU here (%s): the software device (DIRECTX) will be faster "
               "on this machine.\n",
               rasteriser.c_str());
}

}  // namespace

SdlDisplay::SdlDisplay(const DisplayRequest& request) : Display(request) {
  if (!StartVisibleVideo()) Fail("video");
  video_ = true;
  const bool gl = request.driver == GraphicsDriver::kOpenGl;
  Uint32 window_flags = SDL_WINDOW_HIDDEN;
  int width = request.width, height = request.height;
  if (request.depth != 0) {
    window_flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) width = desktop.w, height = desktop.h;
  }
  if (gl) {
    window_flags |= SDL_WINDOW_OPENGL;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  }
  window_.reset(SDL_CreateWindow(Latin1ToUtf8(AppTitle()).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                 height, window_flags));
  if (window_ == nullptr) {
    Close();
    Fail("window");
  }
  try {
    if (gl) {
      SDL_GL_GetDrawableSize(window_.get(), &width, &height);
      OpenGl(width, height);
    } else {
      SDL_GetWindowSize(window_.get(), &width, &height);
      OpenSoftware(width, height);
    }
  } catch (...) {
    Close();
    throw;
  }
  if (SdlSystem* system = CurrentSdlSystem()) system->AttachWindow(window_.get(), mapping_);
  // Hidden, it is still the window the program has just opened.
  FollowWindow(window_.get());
  last_present_ = std::chrono::steady_clock::now();
}

SdlDisplay::~SdlDisplay() { Close(); }

void SdlDisplay::OpenGl(int drawable_width, int drawable_height) {
  context_.reset(SDL_GL_CreateContext(window_.get()));
  if (context_ == nullptr) Fail("OpenGL context");
  if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0) Fail("OpenGL context");
  WarnOfSoftwareGl();
  // Vertical sync where the system offers it; Present paces otherwise.
  SDL_GL_SetSwapInterval(1);
  mapping_ = Fit(request_.width, request_.height, drawable_width, drawable_height);
  Viewport viewport;
  viewport.x = mapping_.offset_x;
  viewport.y = mapping_.offset_y;
  viewport.width = static_cast<int>(std::lround(request_.width * mapping_.scale));
  viewport.height = static_cast<int>(std::lround(request_.height * mapping_.scale));
  viewport.drawable_width = drawable_width;
  viewport.drawable_height = drawable_height;
  gl_ = std::make_unique<GlRenderer>(request_.width, request_.height, viewport);
  // The letterbox bars stay black: clear the whole drawable once on both buffers.
  for (int buffer = 0; buffer < 2; ++buffer) {
    gl_->Clear();
    SDL_GL_SwapWindow(window_.get());
  }
}

void SdlDisplay::OpenSoftware(int window_width, int window_height) {
  presenter_ = MakeFramePresenter(window_.get(), request_.width, request_.height, present_path);
  const SDL_Point output_size = presenter_->OutputSize();
  const FrameMapping output = Fit(request_.width, request_.height, output_size.x, output_size.y);
  presenter_->SetTarget(SDL_Rect{output.offset_x, output.offset_y,
                                 static_cast<int>(std::lround(request_.width * output.scale)),
                                 static_cast<int>(std::lround(request_.height * output.scale))});
  // The mouse arrives in window coordinates, which may differ from output pixels.
  mapping_ = Fit(request_.width, request_.height, window_width, window_height);
  device_ =
      std::make_unique<DeviceRenderer>(request_.width, request_.height, presenter_->Order());
}

Renderer& SdlDisplay::GetRenderer() {
  if (gl_ != nullptr) return *gl_;
  // Only a closed OpenGL display gets here: it hands out a device that
  // refuses to draw.
  if (device_ == nullptr) {
    device_ = std::make_unique<DeviceRenderer>(request_.width, request_.height);
    device_->Device().Invalidate();
  }
  return *device_;
}

void SdlDisplay::Close() {
  if (window_ != nullptr) {
    if (SdlSystem* system = CurrentSdlSystem()) system->DetachWindow();
  }
  if (device_ != nullptr) device_->Device().Invalidate();
  gl_.reset();
  presenter_.reset();
  context_.reset();
  window_.reset();
  if (video_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ = false;
  }
}

void SdlDisplay::Present(int sync) {
  if (window_ == nullptr) return;
  if (gl_ != nullptr) {
    if (shown_) {
      gl_->EndRun();
    } else {
      // The first frame is drawn in full before the window is mapped, so
      // the swap after the mapping only has to hand it over.
      gl_->Finish();
      ShowOnce();
    }
    SDL_GL_SwapWindow(window_.get());
  } else {
    presenter_->Show(device_->Device());
    if (!shown_) {
      // Drawing the first frame into a fresh window buffer takes a while;
      // done before the mapping, the mapped window waits only for the
      // hand-over.
      ShowOnce();
      presenter_->ShowAgain(device_->Device());
    }
  }
  // The window system may hold the new picture in its output buffer until
  // the program next reads events; a frame flipped before long work (the
  // please-wait picture) would stay unseen until then. Pumping sends it
  // now; the events it gathers wait in SDL's queue for the next poll.
  SDL_PumpEvents();
  frame_rate_log_.Shown();
  if (sync != 0) Pace();
}

void SdlDisplay::ShowOnce() {
  if (shown_) return;
  // SDL waits until the window system has mapped the window, so the frame
  // that follows lands in a window that is on the screen.
  SDL_ShowWindow(window_.get());
  shown_ = true;
  if (SdlSystem* system = CurrentSdlSystem()) system->WindowShown();
}

void SdlDisplay::Pace() {
  const int hertz = request_.hertz > 0 ? request_.hertz : 60;
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / hertz));
  const auto next = last_present_ + period;
  const auto now = std::chrono::steady_clock::now();
  if (now < next) {
    std::this_thread::sleep_until(next);
    last_present_ = next;
  } else {
    last_present_ = now;
  }
}

void ChoosePresentPath(PresentPath path) { present_path = path; }

void InstallSdlDisplay() {
  InstallDisplayFactory(
      [](const DisplayRequest& request) { return std::make_shared<SdlDisplay>(request); });
}

}  // namespace vexel::platform::sdl
