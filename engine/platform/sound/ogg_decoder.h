// Decoding an Ogg Vorbis file held in memory into 16-bit PCM, through
// vorbisfile. Any thread; each call owns its decoder.
//
// Depends on: vorbisfile, engine/platform/sound/sound_sample.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/platform/sound/sound_sample.h"

namespace vexel::platform {

// The whole sound; null when the bytes are not a readable Ogg Vorbis stream,
// a later part of a chained stream changes channels or rate, or decoding
// meets a damaged page it cannot pass.
std::shared_ptr<SoundSample> DecodeOgg(const std::uint8_t* data, std::size_t size);

}  // namespace vexel::platform
