// The drawing state of the image entities (sprites and tiles), set from the
// entity before the type's own DrawMe draws it.
// Depends on engine/entity, engine/layer (LayerAlpha), engine/vexel2d and
// the platform's drawing state. Main thread only.
#pragma once

#include "engine/scene/entity.h"

namespace vexel {

// Sets alpha (the entity's times LayerAlpha), colour, blend, transform and
// image rotation from the entity, the colour before the blend because
// blend 7 on OpenGL takes the colour current when it is set. Returns
// false, setting nothing, when the entity is hidden or that alpha is
// exactly 0.
bool SetImageDrawState(const tENTITY& entity);

}  // namespace vexel
