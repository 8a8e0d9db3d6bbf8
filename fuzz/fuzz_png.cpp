// The PNG decoder on any bytes.
#include <cstdint>

#include "engine/platform/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexel::platform::LoadPixmapPng(data, size);
  return 0;
}
