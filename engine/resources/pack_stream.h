// A big-endian reader over a pack file that removes cipher layer 1 as it
// reads: every byte is deciphered with the key of its own file offset, so
// reading needs neither a reset nor the shared key stream. Main thread
// (the reader's callers); each stream has one owner.
//
// Depends on: engine/platform/input_file.h, engine/resources/pack_cipher.h.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/input_file.h"

namespace vexel {

class PackStream {
 public:
  // Opens the pack file; IsOpen() tells whether it did.
  explicit PackStream(const std::string& path) : file_(path) {}

  bool IsOpen() const { return file_.IsOpen(); }
  bool AtEnd() const { return file_.AtEnd(); }
  std::int64_t Position() const { return file_.Position(); }
  std::int64_t Size() const { return file_.Size(); }
  void Seek(std::int64_t offset) { file_.Seek(offset); }

  // One deciphered byte; 0 past the end of the file.
  int ReadByte();
  // A deciphered 16-bit value, the byte stored first as its high byte.
  int ReadShort();
  // Up to count deciphered bytes appended as characters.
  std::string ReadText(int count);
  // Fills out with deciphered bytes from here; bytes past the end of the
  // file stay 0. Returns how many came from the file.
  std::size_t ReadBytes(std::uint8_t* out, std::size_t count);

 private:
  platform::InputFile file_;
};

// Removes cipher layer 1 in place from bytes that were stored from the
// given absolute offset on.
void DecipherLayer1(std::uint8_t* data, std::size_t size, std::int64_t offset);
// Applies cipher layer 1 in place to bytes to be stored from the offset on.
void EncipherLayer1(std::uint8_t* data, std::size_t size, std::int64_t offset);

}  // namespace vexel
