/*
 * Clear resets the name, coordinates and own handle, but not Width or Height.
 */
#include "engine/images/image_data.h"

namespace vexel {

void TImageData::Clear() {
  Name.clear();
  UV = {};
  HandleXY.clear();
}

}  // namespace vexel
