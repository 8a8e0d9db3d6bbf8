/*
 * Clamps a sprite moved by a "MOVE" effect into the field shrunk by r on each side. It negates the
 * effect's a for a side wall and b for a top or bottom wall. At a corner both change in one call.
 */
#include "game/play/wall_bounce.h"

namespace tavik {

vexel::FxPtr ReflectAtWalls(vexel::TSprite& sprite, int r) {
  const vexel::FxPtr move = sprite.Fx_Get("MOVE");
  if (!move) return nullptr;
  bool reflected = false;
  if (sprite._X < r) {
    sprite._X = static_cast<float>(r);
    move->a = -move->a;
    reflected = true;
  } else if (sprite._X > 1024 - r) {
    sprite._X = static_cast<float>(1024 - r);
    move->a = -move->a;
    reflected = true;
  }
  if (sprite._Y < r) {
    sprite._Y = static_cast<float>(r);
    move->b = -move->b;
    reflected = true;
  } else if (sprite._Y > 768 - r) {
    sprite._Y = static_cast<float>(768 - r);
    move->b = -move->b;
    reflected = true;
  }
  return reflected ? move : nullptr;
}

}  // namespace tavik
