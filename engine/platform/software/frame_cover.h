// Whether two triangles drawn one after the other reach every pixel of the
// frame, so that a clear before them is painted over wherever it falls.
#pragma once

#include "engine/platform/software/software_device.h"

namespace vexel::platform {

// True for an upright rectangle that holds the whole width x height frame,
// cut along a diagonal into the two triangles, when that diagonal passes
// no pixel centre so closely that the two triangles' roundings could leave
// it to neither. Anything else, however much it covers, is false.
bool CoversFrame(const DeviceVertex (&first)[3], const DeviceVertex (&second)[3], int width,
                 int height);

}  // namespace vexel::platform
