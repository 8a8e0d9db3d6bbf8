// Image flags, as the engine passes them when it loads or makes an image.
// The engine's default is filtered and mipmapped (6).
#pragma once

namespace vexel::platform {

enum ImageFlags : int {
  kMaskedImage = 1,     // accepted; our pictures carry their own alpha
  kFilteredImage = 2,   // bilinear sampling, else nearest
  kMipmappedImage = 4,  // smaller levels, sampled where a draw shrinks the image
  kDynamicImage = 8,    // accepted; every image may be locked and changed
};

}  // namespace vexel::platform
