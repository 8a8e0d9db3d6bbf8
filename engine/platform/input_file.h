// Files on disk: a seekable, buffered, read-only file, a whole-file read,
// and a whole-file write that replaces a file in one step. Each object has
// one owner; any thread may use its own.
//
// Depends on: the C library's stdio and POSIX file calls.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vexel::platform {

using Bytes = std::vector<std::uint8_t>;

class InputFile {
 public:
  // Opens the file for reading. A path that does not open (missing, not a
  // regular file, no permission) leaves the object closed.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // The size taken when the file was opened; 0 when closed.
  std::int64_t Size() const { return size_; }
  std::int64_t Position() const { return position_; }
  bool AtEnd() const { return position_ >= size_; }

  // Moves to an absolute offset, clamped to 0..Size(). False when closed.
  bool Seek(std::int64_t offset);
  // Reads up to count bytes; returns how many arrived (fewer at the end).
  std::size_t Read(std::uint8_t* out, std::size_t count);
  // The next byte, or -1 at the end.
  int ReadByte();

 private:
  void Close();

  std::FILE* file_ = nullptr;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

// The whole content of a regular file; nullopt when it does not open or
// does not read completely. When it does not open, errno holds what the
// system said (EACCES: no permission).
std::optional<Bytes> ReadWholeFile(const std::string& path);

// Writes the bytes to a temporary file beside the path, syncs it to the
// disk and renames it over the path, so a failed write, a crash or a kill
// never leaves a partial file: the path holds the old bytes or the new.
// The temporary file is hidden and named for this use alone: ".", the
// path's name, kWriteMarker and six random letters or digits, so it can
// never be taken for a file of the player's. The file gets the given mode.
// False on failure, the old file untouched and errno saying why (ENOSPC:
// the disk is full, EFBIG: past the process's file-size limit).
bool WriteWholeFile(const std::string& path, const Bytes& bytes, mode_t mode = 0644);

// What WriteWholeFile puts between the path's name and the random letters.
inline constexpr const char kWriteMarker[] = ".vexel-unfinished-";

// Removes the temporary files that writes of the path left when they were
// killed before their rename: regular files of this user in the path's
// folder, named exactly as WriteWholeFile names them. Links, every other
// name and other users' files stay. A write of the path under way has such a file too, so
// this is only for a path that no other process writes meanwhile.
void RemoveInterruptedWrites(const std::string& path);

}  // namespace vexel::platform
