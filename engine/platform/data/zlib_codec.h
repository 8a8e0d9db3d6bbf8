// zlib's one-shot compression and inflation, with their status checked.
// Pure functions; any thread.
//
// Depends on: zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/platform/input_file.h"

namespace vexel::platform {

// The zlib stream of the bytes at the default level, in an output buffer of
// the given capacity; nullopt when it does not fit or compression fails.
std::optional<Bytes> ZlibCompress(const std::uint8_t* data, std::size_t size, std::size_t capacity);

// The inflated bytes of one complete zlib stream; nullopt when the input is
// not a complete, valid stream or inflates to more than capacity bytes.
std::optional<Bytes> ZlibUncompress(const std::uint8_t* data, std::size_t size,
                                    std::size_t capacity);

}  // namespace vexel::platform
