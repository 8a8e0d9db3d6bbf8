// Turns a resource's bytes into the object the engine builds from: paths
// ending in ".ogg" or ".wav" (any case) become sounds, every other path a
// picture (PNG). Pure functions; any thread.
//
// Depends on: engine/platform/png.h, ogg_decoder.h, wav_decoder.h.
#pragma once

#include <string>

#include "engine/resources/loader_object.h"
#include "engine/platform/input_file.h"

namespace vexel {

// The decoded object; empty when the bytes do not decode as the path's kind.
LoaderObject DecodeResource(const std::string& path, const platform::Bytes& bytes);

// The decoded object of the file at the path; empty when it cannot be read
// or does not decode.
LoaderObject DecodeResourceFile(const std::string& path);

}  // namespace vexel
