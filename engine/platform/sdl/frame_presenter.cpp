#include "engine/platform/sdl/frame_presenter.h"

#include <string>

#include "engine/platform/error.h"
#include "engine/platform/sdl/gpu_probe.h"
#include "engine/platform/sdl/renderer_presenter.h"
#include "engine/platform/sdl/surface_presenter.h"

namespace vexel::platform::sdl {

namespace {

[[noreturn]] void Fail(const char* what) {
  throw Error(std::string("Graphics could not be opened: ") + what + ": " + SDL_GetError());
}

}  // namespace

std::unique_ptr<FramePresenter> MakeFramePresenter(SDL_Window* window, int frame_width,
                                                   int frame_height, PresentPath path) {
  // Without a GPU no renderer is loaded only to find it draws on the CPU.
  if (path == PresentPath::kCheapest && MayHaveGpu()) {
    auto renderer = RendererPresenter::Create(window, frame_width, frame_height);
    if (renderer != nullptr && !renderer->DrawsOnCpu()) return renderer;
    // A renderer drawing on the CPU costs more than the plain copy below.
  }
  if (path != PresentPath::kRenderer) {
    if (auto surface = SurfacePresenter::Create(window, frame_width, frame_height)) {
      return surface;
    }
  }
  auto renderer = RendererPresenter::Create(window, frame_width, frame_height);
  if (renderer == nullptr) Fail("presenter");
  return renderer;
}

}  // namespace vexel::platform::sdl
