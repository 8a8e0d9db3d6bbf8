// The title of the game's real window, read from the X server the way a
// window manager reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/app_title.h"
#include "tests/engine/platform/sdl/sdl_fixture.h"

// Last: Xlib's macros would clash with the test framework's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace vexel::platform {
namespace {

// Another test's window can close between the listing and the reading of
// its properties; Xlib's own handler would end the whole program for that.
int IgnoreGoneWindow(::Display*, XErrorEvent*) { return 0; }

// The UTF-8 names of this process's top-level windows on the X server
// (tests sharing the screen have windows of their own).
std::vector<std::string> OwnWindowNames() {
  std::vector<std::string> names;
  ::Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return names;
  const auto previous = XSetErrorHandler(IgnoreGoneWindow);
  const Atom net_name = XInternAtom(x, "_NET_WM_NAME", False);
  const Atom net_pid = XInternAtom(x, "_NET_WM_PID", False);
  const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
  // One property of a window, or nothing.
  const auto property = [&](Window window, Atom name, Atom type) {
    Atom got = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    std::string bytes;
    if (XGetWindowProperty(x, window, name, 0, 1024, False, type, &got, &format, &items, &after,
                           &value) == Success &&
        value != nullptr) {
      bytes.assign(reinterpret_cast<char*>(value), items * (format == 32 ? sizeof(long) : 1));
      XFree(value);
    }
    return bytes;
  };
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count; ++i) {
      const std::string pid = property(children[i], net_pid, XA_CARDINAL);
      if (pid.size() < sizeof(long) || *reinterpret_cast<const long*>(pid.data()) != getpid()) continue;
      names.push_back(property(children[i], net_name, utf8));
    }
    XFree(children);
  }
  XSync(x, False);
  XSetErrorHandler(previous);
  XCloseDisplay(x);
  return names;
}

class SdlWindowTitleTest : public SdlDisplayTest {
 protected:
  void TearDown() override {
    SdlDisplayTest::TearDown();
    SetAppTitle("");
  }
};

TEST_F(SdlWindowTitleTest, TheGameWindowCarriesTheApplicationsTitle) {
  SetAppTitle("Tavik!");
  for (const int depth : {0, 32}) {
    SCOPED_TRACE(depth == 0 ? "window" : "full screen");
    CloseDisplay(display_);
    OPEN_OR_SKIP(GraphicsDriver::kDirectX, depth);
    Flip(0);
    const std::vector<std::string> names = OwnWindowNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Tavik!"), 1);
  }
}

}  // namespace
}  // namespace vexel::platform
