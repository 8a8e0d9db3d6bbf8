// TOSD: fades one drawing layer in and out as a whole; the game keeps the
// head-up display's layer under one, so the display can get out of the
// creature's way and vanish at the end of a game.
// Depends on engine/layer. Main thread only.
#pragma once

namespace tavik {

class TOSD {
 public:
  // The layer number; 0 until the owner picks one.
  int Layer = 0;
  // 1 after FadeOut, 0 after FadeIn.
  int Fade = 0;

  // Replaces any running alpha fade of the layer by one to full alpha over
  // duration ms (truncated), starting delay ms from now.
  void FadeIn(float duration, int delay);
  // The same, down to alpha.
  void FadeOut(float alpha, int duration, int delay);
};

}  // namespace tavik
