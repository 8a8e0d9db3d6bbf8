/*
 * Implements the system over SDL: a steady clock, SDL events translated into the game's events,
 * and the pointer of the window the display attaches. ToFrame maps window pixels to frame pixels
 * rounding down, and MoveMouse maps back rounding up. A pointer move asked for while the window is
 * hidden is held until WindowShown. Current holds the installed system only weakly, so
 * CurrentSdlSystem returns null once it is released or replaced.
 */
#include "engine/platform/sdl/sdl_system.h"

#include <chrono>
#include <thread>

#include "engine/platform/error.h"
#include "engine/platform/key_events.h"
#include "engine/platform/sdl/button_map.h"
#include "engine/platform/sdl/key_map.h"

namespace vexel::platform::sdl {

namespace {

// Set during static initialisation, so Ticks counts milliseconds from then rather than from
// SdlSystem's construction.
const auto kProcessStart = std::chrono::steady_clock::now();

std::weak_ptr<SdlSystem>& Current() {
  static std::weak_ptr<SdlSystem> current;
  return current;
}

}  // namespace

SdlSystem::SdlSystem() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    throw Error(std::string("SDL events could not start: ") + SDL_GetError());
  }
  // Without this, no SDL_TEXTINPUT events reach Translate and typed text is lost.
  SDL_StartTextInput();
}

SdlSystem::~SdlSystem() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

std::int64_t SdlSystem::Ticks() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now() - kProcessStart)
      .count();
}

void SdlSystem::Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void SdlSystem::PumpEvents(std::vector<Event>& out) {
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl)) Translate(sdl, out);
}

bool SdlSystem::WaitForInput(int timeout_ms) {
  // A quiet spell ends nothing: the desktop can send input at any time, so
  // a wait with no timer running simply goes on waiting.
  SDL_WaitEventTimeout(nullptr, timeout_ms);
  return true;
}

namespace {

// Integer division rounding toward minus and plus infinity.
int FloorDiv(long long a, long long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }
// b is a positive span. For example, CeilDiv(-3, 2) computes -(3 / 2) = -1, which is the ceiling
// of -1.5.
int CeilDiv(long long a, long long b) { return static_cast<int>(a >= 0 ? (a + b - 1) / b : -(-a / b)); }

}  // namespace

void SdlSystem::ToFrame(int wx, int wy, int& fx, int& fy) const {
  // Example at scale 2 (window_span 1536, frame_span 768, offset_x 256): wx 257 gives floor(1 *
  // 768 / 1536) = 0, while wx 255 gives floor(-0.5) = -1. Points on the left bar therefore land at
  // negative frame positions.
  fx = FloorDiv(static_cast<long long>(wx - mapping_.offset_x) * mapping_.frame_span,
                mapping_.window_span);
  fy = FloorDiv(static_cast<long long>(wy - mapping_.offset_y) * mapping_.frame_span,
                mapping_.window_span);
}

void SdlSystem::Translate(const SDL_Event& sdl, std::vector<Event>& out) const {
  Event event;
  switch (sdl.type) {
    case SDL_QUIT:
      event.id = kEventAppTerminate;
      out.push_back(event);
      break;
    case SDL_KEYDOWN:
      // Keys that map to 0 are dropped.
      if (const int code = VirtualKeyFromSdl(sdl.key.keysym.sym)) {
        AppendKeyDown(out, code, sdl.key.repeat != 0);
      }
      break;
    case SDL_KEYUP:
      if (const int code = VirtualKeyFromSdl(sdl.key.keysym.sym)) AppendKeyUp(out, code);
      break;
    case SDL_TEXTINPUT:
      AppendTypedText(out, sdl.text.text);
      break;
    case SDL_MOUSEMOTION:
      event.id = kEventMouseMove;
      ToFrame(sdl.motion.x, sdl.motion.y, event.x, event.y);
      out.push_back(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.id = sdl.type == SDL_MOUSEBUTTONDOWN ? kEventMouseDown : kEventMouseUp;
      event.data = ButtonFromSdl(sdl.button.button);
      ToFrame(sdl.button.x, sdl.button.y, event.x, event.y);
      // Buttons with no game code (data 0) are dropped.
      if (event.data) out.push_back(event);
      break;
    case SDL_MOUSEWHEEL:
      event.id = kEventMouseWheel;
      // The wheel's vertical steps pass through unchanged, with no pointer position.
      event.data = sdl.wheel.y;
      out.push_back(event);
      break;
    case SDL_WINDOWEVENT:
      // Focus changes become suspend and resume; every other window event is dropped.
      if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        event.id = kEventAppSuspend;
        out.push_back(event);
      } else if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        event.id = kEventAppResume;
        out.push_back(event);
      }
      break;
    default:
      break;
  }
}

void SdlSystem::MoveMouse(int x, int y) {
  if (!window_) return;
  // A hidden window has no place on the screen to move the pointer to.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0) {
    move_pending_ = true;
    pending_x_ = x;
    pending_y_ = y;
    return;
  }
  // Example at scale 3/2 (window_span 1152, frame_span 768): x 1 warps to ceil(1152 / 768) = 2
  // plus the offset. ToFrame reads that back as floor(2 * 768 / 1152) = 1, the same pixel.
  move_pending_ = false;
  // The first window pixel of the frame pixel: it reads back as (x, y)
  // whenever the frame is shown at least 1:1.
  SDL_WarpMouseInWindow(
      window_,
      CeilDiv(static_cast<long long>(x) * mapping_.window_span, mapping_.frame_span) +
          mapping_.offset_x,
      CeilDiv(static_cast<long long>(y) * mapping_.window_span, mapping_.frame_span) +
          mapping_.offset_y);
}

void SdlSystem::ShowMouse(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlSystem::GrabMouse(bool grab) {
  // The setting is kept so that a window attached later gets the same grab.
  grab_ = grab;
  if (window_) SDL_SetWindowMouseGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
}

void SdlSystem::AttachWindow(SDL_Window* window, FrameMapping mapping) {
  window_ = window;
  mapping_ = mapping;
  move_pending_ = false;
  // Reapplies a grab asked for before this window existed.
  if (grab_) SDL_SetWindowMouseGrab(window_, SDL_TRUE);
}

void SdlSystem::DetachWindow() {
  window_ = nullptr;
  // Resets to the default identity mapping, so events arriving without a window pass through
  // unscaled.
  mapping_ = FrameMapping{};
  move_pending_ = false;
}

void SdlSystem::WindowShown() {
  // Runs only after ShowOnce has made the window visible, so MoveMouse now warps instead of
  // storing the move again.
  if (move_pending_) MoveMouse(pending_x_, pending_y_);
}

std::shared_ptr<SdlSystem> InstallSdl() {
  auto system = std::make_shared<SdlSystem>();
  InstallSystem(system);
  // Held weakly, so this does not keep the system alive after it is uninstalled.
  Current() = system;
  return system;
}

SdlSystem* CurrentSdlSystem() {
  auto system = Current().lock();
  // Also null when the system has been released, or when another system has been installed since.
  if (!system || !HasSystem() || &GetSystem() != system.get()) return nullptr;
  return system.get();
}

}  // namespace vexel::platform::sdl
