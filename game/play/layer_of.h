// LayerOf: the number of the layer an entity is on, for pieces that put a
// new sprite beside an existing one. Depends on engine/layer. Main thread
// only.
#pragma once

#include "engine/scene/entity.h"
#include "engine/scene/layer.h"

namespace tavik {

// 0 (which attaching reads as the current layer) when it is on none.
inline int LayerOf(const vexel::tENTITY& entity) {
  const vexel::LayerPtr layer = entity._Layer.lock();
  return layer ? layer->_ID : 0;
}

}  // namespace tavik
