/*
 * Builds the next mipmap level by halving each side and box-averaging two by two texels per byte,
 * rounding half up at each of the two steps.
 */
#include "engine/platform/software/mip_levels.h"

#include <algorithm>

namespace vexel::platform {

PixmapPtr NextMipLevel(const Pixmap& level) {
  const int width = std::max(level.Width() / 2, 1), height = std::max(level.Height() / 2, 1);
  auto next = CreatePixmap(width, height);
  // A level with a zero side still yields the 1x1 pixmap as CreatePixmap made it.
  if (level.Width() == 0 || level.Height() == 0) return next;
  // The rounding happens twice: bytes 0, 1, 0, 0 give upper 1 and lower 0, then 1, though their
  // mean is 0.25.
  const auto average = [](int a, int b) { return (a + b + 1) >> 1; };
  for (int y = 0; y < height; ++y) {
    // Height 1 reads row 0 twice; with an odd height above 1 the last row is never read, for
    // example 5 rows give 2 from rows 0 to 3.
    const std::uint8_t* top = level.Row(std::min(2 * y, level.Height() - 1));
    const std::uint8_t* bottom = level.Row(std::min(2 * y + 1, level.Height() - 1));
    std::uint8_t* out = next->Row(y);
    for (int x = 0; x < width; ++x) {
      const int left = std::min(2 * x, level.Width() - 1) * 4;
      const int right = std::min(2 * x + 1, level.Width() - 1) * 4;
      for (int k = 0; k < 4; ++k) {
        const int upper = average(top[left + k], top[right + k]);
        const int lower = average(bottom[left + k], bottom[right + k]);
        out[x * 4 + k] = static_cast<std::uint8_t>(average(upper, lower));
      }
    }
  }
  return next;
}

}  // namespace vexel::platform
