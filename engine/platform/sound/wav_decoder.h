// Decoding a RIFF WAVE file held in memory into 16-bit PCM. Pure function:
// any thread.
//
// Takes uncompressed integer PCM of 8, 16, 24 or 32 bits (plain or in the
// extensible format); wider samples keep their top 16 bits, 8-bit ones are
// centred and widened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/platform/sound/sound_sample.h"

namespace vexel::platform {

// The whole sound; null when the bytes are not such a file (no RIFF/WAVE
// mark, no format before the data, another encoding, chunks that run past
// the end). A data chunk that claims more than the file holds is cut to
// the whole frames present, as streamed recordings leave it.
std::shared_ptr<SoundSample> DecodeWav(const std::uint8_t* data, std::size_t size);

}  // namespace vexel::platform
