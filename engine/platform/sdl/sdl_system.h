// The real system over SDL2: the steady clock, SDL's event queue, and the
// pointer of the game's window. Main thread only, except Ticks.
//
// The display attaches its window with the mapping between window pixels
// and the 1024x768 frame (full screen scales and letterboxes), so mouse
// positions arrive in frame coordinates and MoveMouse lands where the frame
// shows that point: on a window pixel that reads back as the same frame
// pixel, so moving the pointer to where it is never moves it.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/platform/system.h"

namespace vexel::platform::sdl {

struct FrameMapping {
  float scale = 1.0f;   // window pixels per frame pixel
  int offset_x = 0;     // window position of the frame's left edge
  int offset_y = 0;     // and of its top edge
  // The scale as the exact ratio window_span / frame_span, so that the
  // mouse maps both ways without rounding drift.
  int window_span = 1;
  int frame_span = 1;
};

class SdlSystem : public System {
 public:
  // Initialises SDL's event subsystem; throws vexel::Error if it cannot.
  SdlSystem();
  ~SdlSystem() override;
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;

  std::int64_t Ticks() override;
  void Sleep(int ms) override;
  void PumpEvents(std::vector<Event>& out) override;
  bool WaitForInput(int timeout_ms) override;
  void MoveMouse(int x, int y) override;
  void ShowMouse(bool visible) override;
  void GrabMouse(bool grab) override;

  void AttachWindow(SDL_Window* window, FrameMapping mapping);
  void DetachWindow();
  // The attached window is on the screen now: a pointer move asked for
  // while it was hidden happens here.
  void WindowShown();

 private:
  void Translate(const SDL_Event& sdl, std::vector<Event>& out) const;
  void ToFrame(int wx, int wy, int& fx, int& fy) const;

  SDL_Window* window_ = nullptr;
  FrameMapping mapping_;
  bool grab_ = false;
  // A pointer move waiting for the window to be shown, in frame pixels.
  bool move_pending_ = false;
  int pending_x_ = 0, pending_y_ = 0;
};

// Installs a fresh SdlSystem and returns it (the display attaches to it).
std::shared_ptr<SdlSystem> InstallSdl();
// The installed SdlSystem, or null when another system is installed.
SdlSystem* CurrentSdlSystem();

}  // namespace vexel::platform::sdl
