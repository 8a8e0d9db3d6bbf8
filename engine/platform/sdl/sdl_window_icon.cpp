#include "engine/platform/sdl/sdl_window_icon.h"

#include <atomic>
#include <memory>

#include "engine/platform/window_icon.h"

namespace vexel::platform::sdl {

namespace {

// Written by the event watch, which runs on whichever thread pushes an event.
std::atomic<Uint32> active_window_id{0};

int SDLCALL FollowActiveWindow(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT &&
      (event->window.event == SDL_WINDOWEVENT_SHOWN ||
       event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
    active_window_id = event->window.windowID;
  }
  return 1;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

bool PutIcon(const Pixmap& icon) {
  SDL_Window* window = ActiveWindow();
  if (window == nullptr || icon.Width() <= 0 || icon.Height() <= 0) return false;
  // Pixmap bytes are R, G, B, A in memory, which is what RGBA32 names.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(icon.Pixels()), icon.Width(), icon.Height(), 32, icon.Pitch(),
      SDL_PIXELFORMAT_RGBA32));
  if (surface == nullptr) return false;
  SDL_SetWindowIcon(window, surface.get());
  return true;
}

}  // namespace

void InstallSdlWindowIcon() {
  SDL_DelEventWatch(FollowActiveWindow, nullptr);
  SDL_AddEventWatch(FollowActiveWindow, nullptr);
  InstallWindowIconSetter(PutIcon);
}

void FollowWindow(SDL_Window* window) { active_window_id = SDL_GetWindowID(window); }

SDL_Window* ActiveWindow() {
  const Uint32 id = active_window_id;
  return id != 0 ? SDL_GetWindowFromID(id) : nullptr;
}

}  // namespace vexel::platform::sdl
