/*
 * Keeps one process-wide state: the installed factory, the chosen driver, the open display and its
 * serial. OpenDisplay closes any open display, asks the factory for a new one, numbers it by the
 * running count of openings, turns polled input on if needed and copies the drawing state into its
 * renderer. CloseDisplay clears current and the serial before telling the display to close. The
 * Current accessors reach the renderer through the open display, so each gives null while none is
 * open.
 */
#include "engine/platform/display/display.h"

#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/frame_shown.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"

namespace vexel::platform {

namespace {

struct DisplayState {
  DisplayFactory factory;
  GraphicsDriver driver = GraphicsDriver::kDirectX;
  DisplayPtr current;
  // The serial of the open display, 0 when none is open; openings keeps counting across closes, so
  // a reopened display gets a new serial.
  std::uint32_t serial = 0;
  std::uint32_t openings = 0;
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

}  // namespace

void InstallDisplayFactory(DisplayFactory factory) { State().factory = std::move(factory); }

void SelectDriver(GraphicsDriver driver, int) { State().driver = driver; }
GraphicsDriver SelectedDriver() { return State().driver; }

DisplayPtr OpenDisplay(int width, int height, int depth, int hertz, int flags) {
  DisplayState& state = State();
  // The old display is released before the factory builds its replacement.
  if (state.current != nullptr) CloseDisplay(state.current);
  if (!state.factory) throw Error("Graphics could not be opened: no display is installed");
  DisplayRequest request{width, height, depth, hertz, flags, state.driver};
  DisplayPtr display = state.factory(request);
  if (display == nullptr) throw Error("Graphics could not be opened");
  state.current = display;
  // Pre-increment makes the first serial 1, which keeps 0 free for no display.
  state.serial = ++state.openings;
  if (!PolledInputEnabled()) EnablePolledInput();
  ApplyDrawingState(display->GetRenderer());
  // For example, (512, 384) for a 1024x768 frame.
  if (!display->Windowed()) MoveMouse(width / 2, height / 2);
  return display;
}

void CloseDisplay(const DisplayPtr& display) {
  DisplayState& state = State();
  // A stale or foreign pointer is ignored, so closing an old display cannot drop the open one.
  if (display == nullptr || display != state.current) return;
  // The argument may be the state's own pointer: hold it before the reset.
  const DisplayPtr closing = display;
  state.current.reset();
  state.serial = 0;
  // Close runs after the state is cleared, so any code it triggers sees no current display.
  closing->Close();
}

Display* CurrentDisplay() { return State().current.get(); }
std::uint32_t CurrentDisplaySerial() { return State().serial; }

Renderer* CurrentRenderer() {
  Display* display = CurrentDisplay();
  return display != nullptr ? &display->GetRenderer() : nullptr;
}

DeviceRenderer* CurrentDeviceRenderer() {
  Renderer* renderer = CurrentRenderer();
  return renderer != nullptr ? renderer->AsDevice() : nullptr;
}

GlCalls* CurrentGl() {
  Renderer* renderer = CurrentRenderer();
  return renderer != nullptr ? renderer->AsGl() : nullptr;
}

void Flip(int sync) {
  // Hooks run before Present, while the frame is not yet shown; MarkFrameShown runs even when no
  // display is open.
  RunHooks(kFlipHook, nullptr);
  if (Display* display = CurrentDisplay()) display->Present(sync);
  MarkFrameShown();
}

PixmapPtr GrabFrame() {
  Renderer* renderer = CurrentRenderer();
  return renderer != nullptr ? renderer->ReadFrame() : nullptr;
}

}  // namespace vexel::platform
