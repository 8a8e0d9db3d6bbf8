/*
 * Chooses how many threads draw a flush from a learnt per-pixel cost, and learns that cost from
 * timed flushes; until Learn sets it, Threads returns 1.
 */
#include "engine/platform/software/thread_choice.h"

#include <algorithm>

namespace vexel::platform {

int ThreadChoice::Threads(double pixels, int most) const {
  // E.g. 200000 pixels at 60 ns give 2 shares, so 3 threads, capped at most.
  const double shares = pixels * ns_per_pixel_ / kAloneNs;
  return std::clamp(1 + static_cast<int>(std::min(shares, static_cast<double>(most))), 1,
                    std::max(most, 1));
}

void ThreadChoice::Learn(double pixels, double busy_ns) {
  if (pixels < kLearnPixels) return;
  if (!timed_once_) {
    timed_once_ = true;
    return;
  }
  const double ns_per_pixel = busy_ns / pixels;
  if (ns_per_pixel_ == 0 || ns_per_pixel < ns_per_pixel_) {
    ns_per_pixel_ = ns_per_pixel;
  } else {
    ns_per_pixel_ += (ns_per_pixel - ns_per_pixel_) / 8;
  }
}

}  // namespace vexel::platform
