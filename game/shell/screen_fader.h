// TScreenFader: covers and uncovers the whole 1024 x 768 screen with black
// shapes on layer 10, either one rectangle whose alpha fades ("SIMPLE") or a
// checkerboard of 128 x 128 blocks that open or close sideways in two waves
// ("BLOCKY"). A fade is fire-and-forget: its covers carry their own timed
// effects and remove themselves; the results tell the caller how long to
// wait, and InUse tells whether any cover is still on a layer.
// Depends on engine/shape, engine/layer. Main thread only.
#pragma once

#include <string>

namespace tavik {

class TScreenFader {
 public:
  // The length of a simple fade, in ms.
  static constexpr int DURATION = 1000;
  // How long a cover stays after its fade before it removes itself, in ms.
  static constexpr int ENDDELAY = 100;

  // Darkens the screen. "BLOCKY" in any letter case picks the blocks, any
  // other style the rectangle. With chain 0 the cover never starts before
  // delay and is removed at max(span, delay + 1100); with chain != 0 it
  // starts at span + delay. Returns the moment a simple cover is fully
  // black minus span (negative when that is before span).
  static int CreateFadeIn(const std::string& style, int span, int delay, int chain);
  // Reveals the screen: black at once, uncovering from span + delay on.
  // Returns delay + 1100, without span.
  static int CreateFadeOut(const std::string& style, int span, int delay);

  // The four covers, each starting at delay + offset ms from now and
  // removing itself 1100 ms after that start. Each returns 0.
  static int SimpleFadeIn(int delay, int offset);
  static int BlockyFadeIn(int delay, int offset);
  static int SimpleFadeOut(int delay, int offset);
  static int BlockyFadeOut(int delay, int offset);

  // Drops the covers that are off every layer from the fade list; 1 while
  // the list still holds any, else 0.
  static int InUse();
};

}  // namespace tavik
