// How many threads the software device draws a flush with when the count
// is left to it. A game shows one flush a frame, paced to the display, so a
// flush shared only to end sooner costs the other threads' wake-ups and
// band set-ups for nothing: a flush that one thread draws within kAloneNs
// is drawn by it alone, and past that each share is about that long.
//
// The cost per pixel is learnt from what each flush of at least
// kLearnPixels cost, all but the first (which pays for making the device's
// lists and for the first run of its code): the time the threads that drew
// it spent on it, added up, which for a flush drawn alone is its time and
// for a shared one about what one thread would have taken. A quicker flush
// lowers the cost at once, a slower one raises it an eighth of the way, so
// one flush held up by the machine moves it little, and a stretch of slow
// flushes that made the device share is unlearnt by the quick ones after.
#pragma once

namespace vexel::platform {

class ThreadChoice {
 public:
  static constexpr double kAloneNs = 6e6;
  static constexpr double kLearnPixels = 65536;

  // Threads for a flush of this many pixels (of the jobs' bounding boxes),
  // from 1 to most.
  int Threads(double pixels, int most) const;
  // A flush of this many pixels took busy_ns, summed over its threads.
  void Learn(double pixels, double busy_ns);

 private:
  bool timed_once_ = false;
  // Nanoseconds per pixel on one thread, 0 until learnt.
  double ns_per_pixel_ = 0;
};

}  // namespace vexel::platform
