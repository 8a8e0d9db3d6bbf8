// Cipher layer 2 over whole pack entries, as the reader and the writer use
// it: one fast pass that gives exactly the bytes of RandomCipherByte drawn
// from PackLayer2Random(size), byte after byte. Pure function; any thread.
//
// Depends on: engine/resources/pack_cipher.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexel {

// Layer 2 over a whole entry, one pass. Byte k of the stored form is always
// enciphered with the k-th key byte; within each full 4096-byte block that
// has a byte after it, stored bytes 2048..4095 hold plain bytes 4095..2048.
// Deciphering gives the plain bytes back. Produces exactly what
// RandomCipherByte would with PackLayer2Random(size).
std::vector<std::uint8_t> PackLayer2(const std::uint8_t* data, std::size_t size, bool encipher);

}  // namespace vexel
