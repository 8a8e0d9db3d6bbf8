// PNG files in and out of pixmaps, through libpng. Pure functions on their
// arguments: any thread may call them.
//
// Decoding always yields 8-bit RGBA: palettes, grey, tRNS transparency and
// 16-bit channels are expanded or reduced, and no gamma correction is
// applied, so stored colours come out exactly as written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/pixmap.h"

namespace vexel::platform {

// Decodes a PNG held in memory. Null when the bytes are not a complete,
// decodable PNG (wrong signature, truncated, corrupt, or larger than
// 16384 pixels a side) or the picture does not fit in memory; never throws
// or aborts for bad data. A file that claims a large picture and ends early
// does not make the decoder fill memory for the rows it never delivers.
PixmapPtr LoadPixmapPng(const std::uint8_t* data, std::size_t size);
// Reads and decodes a PNG file; null when it cannot be read or decoded.
PixmapPtr LoadPixmap(const std::string& path);
// Writes the pixmap as a PNG (RGBA, or RGB when it has no alpha). Returns
// false, leaving no partial file behind, when the file cannot be written.
bool SavePixmapPng(const Pixmap& pixmap, const std::string& path);

}  // namespace vexel::platform
