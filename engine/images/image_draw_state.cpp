/*
 * Sets the platform drawing state from an entity in a fixed order (alpha, colour, blend,
 * transform, rotation), and sets none of it for a hidden entity or one whose combined alpha is 0.
 */
#include "engine/images/image_draw_state.h"

#include "engine/scene/layer.h"
#include "engine/platform/display/drawing.h"
#include "engine/drawing/vexel2d.h"

namespace vexel {

bool SetImageDrawState(const tENTITY& entity) {
  if (entity._Visible == 0) return false;
  const float alpha = entity._Alpha * LayerAlpha;
  if (alpha == 0) return false;
  platform::SetAlpha(alpha);
  platform::SetColor(entity._RGB[0], entity._RGB[1], entity._RGB[2]);
  SetBlend(entity._Blend);
  Vexel2D::SetTransform(entity._Angle, entity._ScaleX, entity._ScaleY);
  platform::SetRotation(entity.Rot);
  return true;
}

}  // namespace vexel
