/*
 * Mirrors launcher gadget windows as SDL windows and turns their SDL input into gadget events.
 * WindowCreated makes a hidden SDL window for each gadget window and keeps it in windows_ under
 * SDL's window id. Present shows or hides that window and copies the composed gadget picture onto
 * its surface. The event filter set in the constructor sends each SDL event through Take. Take
 * converts pointer, close and expose events of known windows into gadget events, queues them in
 * pending_ for Deliver to emit in order, and leaves events of other windows to the game.
 */
#include "engine/platform/sdl/sdl_toolkit.h"

#include <string>

#include "engine/platform/error.h"
#include "engine/platform/sdl/button_map.h"
#include "engine/platform/sdl/sdl_video.h"

namespace vexel::platform::sdl {

namespace {

// Returns 0 for event types not listed, and Take treats 0 as not one of its windows.
std::uint32_t WindowIdOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    default: return 0;
  }
}

}  // namespace

SdlToolkit::SdlToolkit() {
  // StartVisibleVideo may throw by itself; false means SDL did not start, and SDL's own message is
  // appended.
  if (!StartVisibleVideo()) {
    throw Error(std::string("SDL video could not start: ") + SDL_GetError());
  }
  // Filter casts this pointer back, so the destructor removes the filter before anything else is
  // torn down.
  SDL_SetEventFilter(&SdlToolkit::Filter, this);
}

SdlToolkit::~SdlToolkit() {
  SDL_SetEventFilter(nullptr, nullptr);
  for (auto& [id, native] : windows_) SDL_DestroyWindow(native.window);
  // While windows remain, the hint still holds the "0" set by WindowCreated; WindowFreed resets it
  // when the last one goes.
  if (!windows_.empty()) SDL_ResetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlToolkit::WindowCreated(Gadget& window) {
  // Closing the launcher is the launcher's own event; SDL must not turn it
  // into a request to end the program. The game's window, made after the
  // launcher's are gone, gets SDL's usual behaviour back.
  if (windows_.empty()) SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The window is made hidden, and Present shows it only when the gadget is visible, after drawing
  // its picture.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!(window.Style() & kWindowTitleBar)) flags |= SDL_WINDOW_BORDERLESS;
  SDL_Window* native = SDL_CreateWindow(window.Title().c_str(), window.X(), window.Y(),
                                        window.Width(), window.Height(), flags);
  if (!native) throw Error("The launcher window could not be opened.");
  // The key is the id WindowIdOf reads from events, so Take finds a window's entry with one
  // lookup.
  Native& entry = windows_[SDL_GetWindowID(native)];
  entry.window = native;
  // Held weakly so the toolkit keeps no gadget alive; an expired pointer makes Present return and
  // Take swallow the window's events.
  entry.gadget = window.shared_from_this();
  Present(entry);
}

void SdlToolkit::WindowChanged(Gadget& window) {
  for (auto& [id, native] : windows_) {
    if (native.gadget.lock().get() == &window) Present(native);
  }
}

void SdlToolkit::WindowFreed(Gadget& window) {
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    const GadgetPtr gadget = it->second.gadget.lock();
    // An entry whose gadget has expired also matches, and each call removes at most one entry.
    if (gadget && gadget.get() != &window) continue;
    SDL_DestroyWindow(it->second.window);
    // Erasing invalidates the iterator, so the function returns straight after.
    windows_.erase(it);
    if (windows_.empty()) SDL_ResetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
    return;
  }
}

SDL_Window* SdlToolkit::NativeWindow(const Gadget& window) const {
  for (const auto& [id, native] : windows_) {
    if (native.gadget.lock().get() == &window) return native.window;
  }
  return nullptr;
}

void SdlToolkit::Present(Native& native) {
  const GadgetPtr gadget = native.gadget.lock();
  if (!gadget || gadget->Freed()) return;
  if (!gadget->Visible()) {
    SDL_HideWindow(native.window);
    return;
  }
  SDL_ShowWindow(native.window);
  SDL_Surface* target = SDL_GetWindowSurface(native.window);
  if (!target) return;
  const PixmapPtr frame = ComposeWindow(*gadget);
  // The surface wraps the frame's pixels without copying them, so frame must outlive it until
  // SDL_FreeSurface.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      frame->Pixels(), frame->Width(), frame->Height(), 32, frame->Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!source) return;
  // With no blending, alpha is copied over the old picture instead of mixed into it.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(native.window);
}

int SdlToolkit::Filter(void* self, SDL_Event* event) {
  // Returning 0 makes SDL drop the event; 1 leaves it queued for the game.
  return static_cast<SdlToolkit*>(self)->Take(*event) ? 0 : 1;
}

bool SdlToolkit::Take(const SDL_Event& event) {
  const std::uint32_t id = WindowIdOf(event);
  auto found = windows_.find(id);
  if (id == 0 || found == windows_.end()) return false;
  const GadgetPtr window = found->second.gadget.lock();
  // A window of ours whose gadget is gone or freed still swallows its events, so they never reach
  // the game.
  if (!window || window->Freed()) return true;
  std::vector<Event> out;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pointer_.Move(window, event.motion.x, event.motion.y, out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int button = ButtonFromSdl(event.button.button)) {
        // Moving first places the press or release at the click position even when no motion event
        // came before it.
        pointer_.Move(window, event.button.x, event.button.y, out);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          pointer_.Press(window, button, out);
        } else {
          pointer_.Release(window, button, out);
        }
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
        // The leave carries no position; the launcher asks what lies under
        // the pointer now, which is outside the window.
        int gx = 0, gy = 0, wx = 0, wy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(found->second.window, &wx, &wy);
        // Example: pointer at global (50, 30) and window at (100, 100) give (-50, -70), a point
        // outside the window.
        pointer_.Leave(gx - wx, gy - wy, out);
      } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        Event close;
        close.id = kEventWindowClose;
        close.source = window;
        out.push_back(close);
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        Present(found->second);
      }
      break;
    default:
      break;
  }
  // Events of a disabled window are dropped, but the SDL event is still taken.
  if (window->Enabled()) {
    pending_.insert(pending_.end(), out.begin(), out.end());
  }
  // Runs even when nothing was added, so events queued by a nested call are delivered too.
  Deliver();
  return true;
}

void SdlToolkit::Deliver() {
  // SDL filters while it pumps; a hook that pumps again lands here nested,
  // and its events wait their turn behind the ones being delivered.
  if (delivering_) return;
  delivering_ = true;
  while (!pending_.empty()) {
    // Copied and popped before emitting, so a nested Take appends only undelivered events and this
    // loop picks them up.
    const Event event = pending_.front();
    pending_.pop_front();
    EmitEvent(event);
  }
  delivering_ = false;
}

std::shared_ptr<SdlToolkit> InstallSdlToolkit() {
  auto toolkit = std::make_shared<SdlToolkit>();
  InstallToolkit(toolkit);
  return toolkit;
}

}  // namespace vexel::platform::sdl
