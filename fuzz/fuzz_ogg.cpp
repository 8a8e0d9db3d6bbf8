// The OGG decoder on any bytes.
#include <cstdint>

#include "engine/platform/sound/ogg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexel::platform::DecodeOgg(data, size);
  return 0;
}
