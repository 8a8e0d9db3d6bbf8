// The game's display: one open at a time, on the chosen back end ("DIRECTX"
// draws with our software device, "OPENGL" through OpenGL), windowed (depth
// 0) or full screen. The frame is always 1024x768 (or the size asked for);
// full screen shows it scaled and letterboxed on the desktop.
//
// Which displays exist depends on the platform: the sdl platform installs
// real windows (sdl/sdl_display.h), tests the headless memory display
// (headless/headless_display.h). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/display/renderer.h"

namespace vexel::platform {

struct DisplayRequest {
  int width = 1024;
  int height = 768;
  int depth = 0;  // 0: a window; otherwise full screen
  int hertz = 60;
  int flags = 0;
  GraphicsDriver driver = GraphicsDriver::kDirectX;
};

class Display : public Object {
 public:
  explicit Display(const DisplayRequest& request) : request_(request) {}

  int Width() const { return request_.width; }
  int Height() const { return request_.height; }
  int Depth() const { return request_.depth; }
  int Hertz() const { return request_.hertz; }
  int Flags() const { return request_.flags; }
  bool Windowed() const { return request_.depth == 0; }
  GraphicsDriver Driver() const { return request_.driver; }

  virtual Renderer& GetRenderer() = 0;
  // Releases the window, context or device at once, even while others
  // still hold the object; afterwards the renderer draws nothing.
  virtual void Close() = 0;
  // Shows the finished frame. sync non-zero waits for the vertical sync,
  // or, where there is none, keeps to the display's rate.
  virtual void Present(int sync) = 0;

 protected:
  DisplayRequest request_;
};

using DisplayPtr = std::shared_ptr<Display>;
// Opens a display as asked; throws vexel::Error when it cannot.
using DisplayFactory = std::function<DisplayPtr(const DisplayRequest&)>;

// The platform's displays; replaces what was installed before.
void InstallDisplayFactory(DisplayFactory factory);

// The back end of the next display to open. flags are accepted as the
// engine passes them (2) and mean nothing more here.
void SelectDriver(GraphicsDriver driver, int flags = 2);
GraphicsDriver SelectedDriver();

// Opens the display on the selected back end, closing the open one first.
// The first opening of the run turns polled input on; a full-screen
// opening puts the mouse at the frame's centre. Throws vexel::Error
// "Graphics could not be opened: ..." when no display can be made.
DisplayPtr OpenDisplay(int width, int height, int depth, int hertz, int flags);
// Releases the display; drawing stops until the next opening. No effect on
// a display that is not the open one.
void CloseDisplay(const DisplayPtr& display);
// The open display, or null.
Display* CurrentDisplay();
// Counts openings: textures made under another serial are out of date.
// 0 while no display is open.
std::uint32_t CurrentDisplaySerial();
Renderer* CurrentRenderer();
// The software device's 2D driver, when the open display draws with it.
DeviceRenderer* CurrentDeviceRenderer();
// OpenGL, when the open display draws with it.
GlCalls* CurrentGl();

// Runs the flip hooks (with null data), then shows the frame.
void Flip(int sync = 1);
// The frame drawn so far (before the flip shows it), frame-sized; null
// when no display is open.
PixmapPtr GrabFrame();

}  // namespace vexel::platform
