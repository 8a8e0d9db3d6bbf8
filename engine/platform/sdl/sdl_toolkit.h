// The launcher's window toolkit on SDL2: every toolkit window is an SDL
// window of its own whose surface shows the composed gadget picture, and
// the pointer and close button of those windows become gadget events. SDL
// input of these windows never reaches the game's own translation, so a
// click in the launcher is not a click in the game and its close button is
// not a terminate request. Main thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "engine/platform/toolkit.h"

namespace vexel::platform::sdl {

class SdlToolkit : public Toolkit {
 public:
  // Starts SDL's video; throws vexel::Error if it cannot, or if it finds no
  // display to show windows on (see StartVisibleVideo).
  SdlToolkit();
  ~SdlToolkit() override;
  SdlToolkit(const SdlToolkit&) = delete;
  SdlToolkit& operator=(const SdlToolkit&) = delete;

  // Throws vexel::Error "The launcher window could not be opened." when
  // SDL makes no window.
  void WindowCreated(Gadget& window) override;
  void WindowChanged(Gadget& window) override;
  void WindowFreed(Gadget& window) override;

  // The SDL window that shows the gadget window, or null.
  SDL_Window* NativeWindow(const Gadget& window) const;

 private:
  struct Native {
    SDL_Window* window = nullptr;
    std::weak_ptr<Gadget> gadget;
  };

  static int Filter(void* self, SDL_Event* event);
  // Takes an event of one of our windows (true) or leaves it to the game.
  bool Take(const SDL_Event& event);
  void Present(Native& native);
  void Deliver();

  std::map<std::uint32_t, Native> windows_;
  PointerTracker pointer_;
  std::deque<Event> pending_;
  bool delivering_ = false;
};

// Installs a fresh SdlToolkit for the launcher's windows.
std::shared_ptr<SdlToolkit> InstallSdlToolkit();

}  // namespace vexel::platform::sdl
