// The native window toolkit of the launcher: a window of its own beside the
// game's display, holding panels that show pixmaps or a plain colour, and
// mouse events on those panels delivered through event emission. What the
// window looks like on screen is the installed toolkit's business (sdl: a
// real window; headless: kept in memory for tests); the gadget tree, the
// composed picture and the translation of pointer input into gadget events
// live here and are shared by both. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/event.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"

namespace vexel::platform {

// The pointer left a panel. Like the common mouse ids of event.h (down
// 0x401, up 0x402, move 0x403) on a panel, its source is the panel and its
// x and y, the pointer's position now, are relative to it. The window's
// close button sends kEventWindowClose with the window as source.
inline constexpr int kEventMouseLeave = 0x406;

// Window styles.
inline constexpr int kWindowTitleBar = 0x01;
inline constexpr int kWindowClientCoords = 0x20;
inline constexpr int kWindowHidden = 0x40;
// Panel style: an active panel reports mouse events; others let them
// through to the panel beneath.
inline constexpr int kPanelActive = 4;

class Gadget;
using GadgetPtr = std::shared_ptr<Gadget>;

// A window (no parent) or a panel (inside a window or another panel).
// Positions are relative to the parent's top left; a window's are desktop
// positions.
class Gadget : public Object, public std::enable_shared_from_this<Gadget> {
 public:
  bool IsWindow() const { return is_window_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Style() const { return style_; }
  const std::string& Title() const { return title_; }
  GadgetPtr Parent() const { return parent_.lock(); }
  const std::vector<GadgetPtr>& Children() const { return children_; }
  const PixmapPtr& ShownPixmap() const { return pixmap_; }
  // 0xRRGGBB, painted beneath the pixmap.
  std::uint32_t Color() const { return color_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  bool Freed() const { return freed_; }
  // The top left in window coordinates (a window: 0, 0).
  int WindowX() const;
  int WindowY() const;
  // The window the gadget is in (itself for a window); null once freed.
  GadgetPtr RootWindow() const;

  // The panel shows the pixmap (the caller keeps it unchanged; null shows
  // the colour alone), drawn from its top left and cut at its edges.
  void SetPixmap(PixmapPtr pixmap);
  void SetColor(int red, int green, int blue);
  void SetShape(int x, int y, int width, int height);
  void Show();
  void Hide();
  // A disabled gadget, and everything in it, sends no events.
  void Enable();
  void Disable();
  // Takes the gadget and everything in it off the screen and out of its
  // parent; a window closes. Every later operation is ignored. Twice is
  // harmless.
  void Free();

 private:
  friend GadgetPtr CreateWindowGadget(const std::string&, int, int, int, int, int);
  friend GadgetPtr CreatePanel(int, int, int, int, const GadgetPtr&, int, const std::string&);
  void Changed();

  bool is_window_ = false;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  int style_ = 0;
  std::string title_;
  std::weak_ptr<Gadget> parent_;
  std::vector<GadgetPtr> children_;
  PixmapPtr pixmap_;
  std::uint32_t color_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool freed_ = false;
};

// What puts windows on the screen. The toolkit calls it after every change.
class Toolkit {
 public:
  virtual ~Toolkit() = default;
  virtual void WindowCreated(Gadget& window) = 0;
  // Something in the window changed: its picture, visibility or place.
  virtual void WindowChanged(Gadget& window) = 0;
  virtual void WindowFreed(Gadget& window) = 0;
};

// Installs the toolkit that windows made from now on appear on.
void InstallToolkit(std::shared_ptr<Toolkit> toolkit);
// The installed toolkit, or null.
Toolkit* CurrentToolkit();

// A window of the given client size at the desktop position; hidden when
// the style has kWindowHidden. Throws vexel::Error "The launcher window
// could not be opened." without a toolkit or when the toolkit fails.
GadgetPtr CreateWindowGadget(const std::string& title, int x, int y, int width, int height,
                             int style);
// A panel at x, y (relative to the parent) of that size; shown. Throws
// vexel::Error when the parent is null or freed.
GadgetPtr CreatePanel(int x, int y, int width, int height, const GadgetPtr& parent, int style,
                      const std::string& title);

// What the window shows: its colour, then every shown gadget in tree order,
// each its colour (for a panel without pixmap) or pixmap, cut at its edges.
PixmapPtr ComposeWindow(const Gadget& window);

// The innermost shown, enabled, active panel under the window point, or
// null.
GadgetPtr ActivePanelAt(const Gadget& window, int x, int y);

// Turns a window's raw pointer input into gadget events: moves, a leave
// as the pointer crosses out of a panel, and down and up on the panel that
// took the press while any button is held.
class PointerTracker {
 public:
  void Move(const GadgetPtr& window, int x, int y, std::vector<Event>& out);
  void Press(const GadgetPtr& window, int button, std::vector<Event>& out);
  void Release(const GadgetPtr& window, int button, std::vector<Event>& out);
  // The pointer left the window and is now at x, y (window coordinates).
  void Leave(int x, int y, std::vector<Event>& out);

 private:
  Event At(int id, const GadgetPtr& panel, int data) const;
  GadgetPtr Target(const GadgetPtr& window) const;

  std::weak_ptr<Gadget> hover_;
  std::weak_ptr<Gadget> captured_;
  int held_ = 0;
  int x_ = -1, y_ = -1;
};

}  // namespace vexel::platform
