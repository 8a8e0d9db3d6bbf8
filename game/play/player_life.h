// TPlayerLife: the creature's energy in points, three to a heart, shown as
// a row of heart sprites on the head-up display (layer 4); a heart holding
// two points is drawn at 0.8, one point at 0.6.
// Depends on engine/sprite, game/shell/program_values. Main thread only.
#pragma once

#include <vector>

#include "engine/platform/object.h"
#include "engine/images/sprite.h"

namespace tavik {

class TPlayerLife : public vexel::Object {
 public:
  // The energy of a new game.
  static inline int StartLife = 9;

  // Position of the first heart.
  float X = 0;
  float Y = 0;
  // 4: the hearts run leftward from X; anything else: rightward.
  int Align = 2;
  // Energy in points; goes below 0 after a toxic touch.
  int Value = 0;
  // The heart sprites, first heart first.
  std::vector<vexel::SpritePtr> LifeBar;

  // Hearts already shown stay where they are. Returns 0.
  int SetPosition(float x, float y, int align);
  // SetLife(StartLife). Returns 0.
  int Reset();
  // Energy 0 and every heart off its layer. Returns 0.
  int Remove();
  // Remove, then AddLife(n). Returns 0.
  int SetLife(int n);
  // n >= 0: the points as hearts popping in 100 ms apart, a partial heart
  // last. n < 0: damage; the hearts it reaches flash red and shrink or go.
  // Hearts need the logo sheet's "HEARTIMAGE" frame and raise the sprite's
  // SetFrames error without the sheet. Returns 0.
  int AddLife(int n);
  // Adds n points and rounds the energy down to whole hearts; returns the
  // delay in ms after which the last new heart shows.
  int AddLifeRounded(int n);

 private:
  // A new heart at the next place in the row, hidden, popping in to scale
  // after delay ms.
  void AppendHeart(float scale, int delay);
  // Keeps the first count hearts; the rest leave their layer delay ms from
  // now unless they are already on their way out.
  void KeepHearts(int count, int delay);
};

}  // namespace tavik
