// The WAV decoder on any bytes.
#include <cstdint>

#include "engine/platform/sound/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexel::platform::DecodeWav(data, size);
  return 0;
}
