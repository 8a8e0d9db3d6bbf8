// Mipmap levels: each level of a mipmapped texture half the one before,
// made as OpenGL (Mesa) generates them, so that both back ends sample the
// same texels. Depends on pixmaps. Any thread, on pixmaps it alone uses.
#pragma once

#include "engine/platform/pixmap.h"

namespace vexel::platform {

// The next level of a picture: half its width and half its height, each
// at least 1. Every texel is the box of the two by two it covers, per
// byte: each row's pair averaged, then the two averages, each average
// rounded half up; a side of 1 averages a texel with itself.
PixmapPtr NextMipLevel(const Pixmap& level);

}  // namespace vexel::platform
