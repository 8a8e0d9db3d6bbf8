// The folder tree of a resource pack, as the reader finds it in a pack's
// header and as the writer builds it from a folder on disk, and the walks
// that find a file in it. Main thread (the reader and the writer's caller).
//
// Lookups run depth-first: in a folder, first each sub-folder in order,
// then its own files; a file matches when its long or its short name equals
// the requested name exactly. So a file in a sub-folder hides one of the
// same name in its parent or in a later sibling folder.
//
// Depends on: engine/resources/pack_stream.h; the writer's operations are in
// engine/resources/pack_writer.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input_file.h"
#include "engine/platform/object.h"

namespace vexel {

class PackStream;
class TFile;

class TDir : public Object {
 public:
  std::string FolderName;
  std::string FolderNameLong = " ";
  std::vector<std::shared_ptr<TDir>> SubDirs;
  std::vector<std::shared_ptr<TFile>> Files;
  // The absolute pack offset of the folder's first own file.
  std::int64_t Offset = 0;

  // The writer's side (see engine/resources/pack_writer.h for the contracts).
  static std::shared_ptr<TDir> Scan(const std::string& parent, const std::string& name,
                                    const std::vector<std::string>& filter);
  static std::string RemoveLastSlash(const std::string& path);
  platform::Bytes Pack();
  platform::Bytes CompressFiles(const std::string& path);
  platform::Bytes MergeFiles() const;
};

class TFile : public Object {
 public:
  std::string FileName;
  std::string FileNameLong = " ";
  // The stored form; the writer's only.
  platform::Bytes Bank;
  // Bytes the file occupies in the data area.
  int Size = 0;

  // The writer's side (see engine/resources/pack_writer.h for the contracts).
  int CompressFile(const std::string& path);
  static std::optional<platform::Bytes> Zip(const platform::Bytes& buffer, std::size_t capacity);
  static platform::Bytes Encrypt(const platform::Bytes& buffer);
};

// Folders nest at most this deep below a pack's root, in what the reader
// accepts and in what the writer makes.
inline constexpr int kMaxPackDepth = 64;

// The directory block at the stream's position, nested blocks included.
// Throws vexel::Error "TPack.ShowHeadder: Unexpected end of file." when the
// block or one of its entries should start at the end of the file, and
// "TPack.ShowHeadder: File corrupt." when an entry would start at or beyond
// the data start or a folder would lie deeper than kMaxPackDepth.
std::shared_ptr<TDir> ReadPackDir(PackStream& stream, std::int64_t data_start);

// Gives every folder of the subtree its offset, starting from dir.Offset,
// and returns the subtree's total stored size.
std::int64_t AssignPackOffsets(TDir& dir);

struct PackFileHit {
  std::shared_ptr<TFile> file;
  // The file's absolute offset; 0 without a hit.
  std::int64_t offset = 0;
};

// The first file of the subtree named so, with its offset.
PackFileHit FindPackFileHit(const std::string& name, const TDir& dir);
// The first file of the subtree named so; null if none.
std::shared_ptr<TFile> FindPackFile(const std::string& name, const TDir& dir);
// That file's absolute offset; 0 if none.
std::int64_t FindPackFileOffset(const std::string& name, const TDir& dir);

}  // namespace vexel
