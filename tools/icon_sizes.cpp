// icon_sizes: scales the game's icon down to the desktop's icon sizes.
//   icon_sizes <master.png> <folder> <size>...
// writes <folder>/<size>x<size>.png for each size, each pixel the
// area-weighted average of the master's pixels it covers, with colour
// weighted by alpha so the face's outline does not darken or fringe.
// Exits 255 with one line when the master cannot be read or a size is not
// between 1 and the master's own size.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/pixmap.h"
#include "engine/platform/png.h"

namespace {

using vexel::platform::Pixmap;

// How much of master pixel `source` falls in the output pixel `target`
// when `from` pixels map onto `to`.
double Coverage(int target, int source, int from, int to) {
  const double scale = static_cast<double>(from) / to;
  const double begin = target * scale;
  const double end = begin + scale;
  const double low = begin > source ? begin : source;
  const double high = end < source + 1 ? end : source + 1;
  return high > low ? high - low : 0.0;
}

Pixmap ScaleDown(const Pixmap& master, int size) {
  Pixmap out(size, size);
  const double scale = static_cast<double>(master.Width()) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum[4] = {0, 0, 0, 0};
      double area = 0;
      for (int sy = static_cast<int>(y * scale); sy < master.Height() && sy < (y + 1) * scale; ++sy) {
        const double wy = Coverage(y, sy, master.Height(), size);
        for (int sx = static_cast<int>(x * scale); sx < master.Width() && sx < (x + 1) * scale;
             ++sx) {
          const double w = wy * Coverage(x, sx, master.Width(), size);
          const std::uint8_t* p = master.Row(sy) + sx * 4;
          const double alpha = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += w * alpha * p[c];
          sum[3] += w * p[3];
          area += w;
        }
      }
      std::uint8_t* q = out.Row(y) + x * 4;
      const double alpha = sum[3] / area;
      for (int c = 0; c < 3; ++c) {
        q[c] = alpha > 0 ? static_cast<std::uint8_t>(sum[c] / area / (alpha / 255.0) + 0.5) : 0;
      }
      q[3] = static_cast<std::uint8_t>(alpha + 0.5);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: icon_sizes <master.png> <folder> <size>...\n", stderr);
    return 2;
  }
  const vexel::platform::PixmapPtr master = vexel::platform::LoadPixmap(argv[1]);
  if (!master || master->Width() != master->Height()) {
    std::fprintf(stderr, "icon_sizes: %s is not a square PNG\n", argv[1]);
    return 255;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > master->Width()) {
      std::fprintf(stderr, "icon_sizes: size %s is not between 1 and %d\n", argv[i],
                   master->Width());
      return 255;
    }
    const std::string path = std::string(argv[2]) + "/" + argv[i] + "x" + argv[i] + ".png";
    if (!vexel::platform::SavePixmapPng(ScaleDown(*master, size), path)) {
      std::fprintf(stderr, "icon_sizes: cannot write %s\n", path.c_str());
      return 255;
    }
  }
  return 0;
}
