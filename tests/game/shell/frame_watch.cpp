// Watches the X screen the way a player's eyes would, from the launcher to
// the game's first pictures: as often as the server answers, it reads back
// what the game's windows show and names it. One line per change of what
// is seen, "<ms> <seen>", the time counted from the watch's start:
//   launcher    the launcher's 320 x 240 window is up
//   none        no window of the game is up (the desktop shows)
//   black       the game's window shows nothing but black
//   please-wait black but for the clock and "PLEASE WAIT..." where the
//               please-wait frame draws them
//   picture     anything else (the intro's logo slide, its white screen)
// It ends after the given seconds, or a second after the game's window has
// shown a picture after the please-wait frame. With a folder given, the window's pixels at each change
// are kept there as <ms>-<seen>.ppm.
//   frame_watch <seconds> [folder]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
// Where the please-wait frame puts its clock and its text, with a margin.
constexpr int kWaitLeft = 378, kWaitTop = 355, kWaitRight = 620, kWaitBottom = 402;
// The few pixels of the clock and the text that the frame surely lights.
constexpr int kWaitLitAtLeast = 300;
// Below this in every channel a pixel counts as black (the device's
// rounding, a compressed screen).
constexpr int kBlackBelow = 12;

struct Found {
  Window launcher = 0;
  Window game = 0;
};

// The game's windows among the screen's mapped top-level windows: without
// a window manager, the launcher is the 320 x 240 one and the game's the
// one at least a frame wide.
Found FindWindows(Display* x) {
  Found found;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) == 0) return found;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(x, children[i], &a) == 0 || a.map_state != IsViewable) continue;
    if (a.width == 320 && a.height == 240) found.launcher = children[i];
    if (a.width >= kFrameWidth && a.height >= kFrameHeight) found.game = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

// A pixel of the image: straight from its bytes in the common 32-bit
// layout, which keeps a look at the whole window within a few
// milliseconds; through Xlib otherwise.
unsigned long PixelAt(XImage* image, int x, int y) {
  if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
    const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                      static_cast<long>(y) * image->bytes_per_line;
    const unsigned char* p = row + 4L * x;
    return static_cast<unsigned long>(p[0]) | static_cast<unsigned long>(p[1]) << 8 |
           static_cast<unsigned long>(p[2]) << 16;
  }
  return XGetPixel(image, x, y);
}

bool IsBlack(unsigned long pixel) {
  return ((pixel >> 16) & 0xFF) < kBlackBelow && ((pixel >> 8) & 0xFF) < kBlackBelow &&
         (pixel & 0xFF) < kBlackBelow;
}

// What the frame shows, scaled and centred in the game's window as the
// display fits it (a window the frame's size, or a full screen).
const char* Classify(XImage* image) {
  const double scale = std::min(static_cast<double>(image->width) / kFrameWidth,
                                static_cast<double>(image->height) / kFrameHeight);
  const double left = (image->width - kFrameWidth * scale) / 2;
  const double top = (image->height - kFrameHeight * scale) / 2;
  const double wait_left = left + kWaitLeft * scale, wait_right = left + kWaitRight * scale;
  const double wait_top = top + kWaitTop * scale, wait_bottom = top + kWaitBottom * scale;
  int lit_inside = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if (IsBlack(PixelAt(image, x, y))) continue;
      const bool inside = x >= wait_left && x < wait_right && y >= wait_top && y < wait_bottom;
      if (!inside) return "picture";
      ++lit_inside;
    }
  }
  if (lit_inside >= kWaitLitAtLeast * scale * scale) return "please-wait";
  return lit_inside == 0 ? "black" : "picture";
}

void SavePpm(XImage* image, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long p = PixelAt(image, x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                    static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, file);
    }
  }
  std::fclose(file);
}

// Nothing that reports the failure: a window that went away between the
// look-up and the read back is simply read again next time.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: frame_watch <seconds> [folder]\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  const std::string folder = argc > 2 ? argv[2] : "";
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) {
    std::fprintf(stderr, "frame_watch: no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed_ms = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
  };
  std::string last;
  long picture_since = -1;
  bool waited = false;
  long samples = 0;
  while (elapsed_ms() < seconds * 1000 && (picture_since < 0 || elapsed_ms() - picture_since < 1000)) {
    const Found found = FindWindows(x);
    std::string seen = "none";
    XImage* image = nullptr;
    if (found.launcher != 0) {
      seen = "launcher";
    } else if (found.game != 0) {
      XWindowAttributes a;
      if (XGetWindowAttributes(x, found.game, &a) != 0) {
        image = XGetImage(x, found.game, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
      }
      if (image == nullptr) continue;
      seen = Classify(image);
    }
    if (seen != last) {
      const long now = elapsed_ms();
      std::printf("%ld %s\n", now, seen.c_str());
      std::fflush(stdout);
      if (image != nullptr && !folder.empty()) {
        SavePpm(image, folder + "/" + std::to_string(now) + "-" + seen + ".ppm");
      }
      if (seen == "please-wait") waited = true;
      if (seen == "picture" && waited && picture_since < 0) picture_since = now;
      last = seen;
    }
    if (image != nullptr) XDestroyImage(image);
    ++samples;
  }
  std::fprintf(stderr, "frame_watch: %ld looks in %ld ms\n", samples, elapsed_ms());
  XCloseDisplay(x);
  return 0;
}
