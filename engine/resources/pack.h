// The resource pack reader. Pack files are registered by the name of their
// root folder; a pack's folder tree is read on first need and kept; files
// are found by their bare name and handed out with both cipher layers
// removed, inflated or not. The pack file is never held open between calls.
// Main thread only (the resource loader and the pack tool).
//
// File names given here are bare names (no folder part), compared exactly
// with the stored names.
//
// Depends on: engine/resources/pack_tree.h, engine/resources/pack_stream.h, engine/resources/pack_cipher.h,
// engine/platform/data/zlib_codec.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/pack_tree.h"
#include "engine/platform/input_file.h"
#include "engine/platform/object.h"

namespace vexel {

class PackStream;

// Every entry inflates into at most this many bytes.
inline constexpr std::size_t kPackUnzipCapacity = 1048576;

class TPack : public Object {
 public:
  std::string URL;
  // The root folder's name, lower-cased.
  std::string Root;
  // Null until first read.
  std::shared_ptr<TDir> DirTree;

  // Opens the file, reads its root name and appends a new pack to the pack
  // list, which is never cleared. Returns the pack, or null (nothing
  // registered) when the file does not open or ends inside its root name:
  // every later lookup of that root then finds no pack.
  static std::shared_ptr<TPack> AddPack(const std::string& path);
  // The first registered pack whose root equals the name lower-cased; null
  // if none.
  static std::shared_ptr<TPack> Pack(const std::string& root);
  // The root folder with offsets assigned, read from the start of the
  // stream. Throws the errors of ReadPackDir.
  static std::shared_ptr<TDir> ReadHeadder(PackStream& stream);

  // The stored size of the named file. Throws as GetFileInfo does.
  int GetFileSize(const std::string& name);
  // The named file's record. Throws "TPacker.GetFileInfo: File '<name>' not
  // found" when the pack holds no such file.
  std::shared_ptr<TFile> GetFileInfo(const std::string& name);
  // The named file's absolute offset. Throws "TPacker.GetFileOffset: File
  // '<name>' not found" when the pack holds no such file.
  std::int64_t GetFileOffset(const std::string& name);
  // The file's own bytes; nullopt when the name is not found or the entry
  // does not inflate.
  std::optional<platform::Bytes> GetFile(const std::string& name);
  // The file's stored bytes with both cipher layers removed, still
  // compressed; nullopt when the name is not found.
  std::optional<platform::Bytes> GetPackedFile(const std::string& name);

  // As GetPackedFile, searching the given subtree through an open stream.
  static std::optional<platform::Bytes> _GetData(const std::string& name, PackStream& stream,
                                                 const TDir& dir);
  // A new buffer with cipher layer 2 removed.
  static platform::Bytes Decrypt2(const platform::Bytes& buffer);
  // The inflated bytes; nullopt when the buffer is not a complete zlib
  // stream or inflates past kPackUnzipCapacity bytes.
  static std::optional<platform::Bytes> Unzip(const platform::Bytes& buffer);

  // Every operation that reads the pack file throws " [TLoader] Failed to
  // load file <URL>." when the file no longer opens.

 private:
  PackStream OpenStream() const;
  const TDir& Tree(PackStream& stream);
};

}  // namespace vexel
