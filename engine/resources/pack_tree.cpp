/*
 * Reads a pack's directory blocks from a PackStream into a tree of TDir and TFile nodes, gives
 * each folder the pack offset of its own files, and finds files by name. ReadPackDir builds the
 * tree, AssignPackOffsets must then run on the root, whose Offset should already hold the start of
 * the data area, and only after that do the lookups return absolute offsets. In both the offsets
 * and the lookups, a folder's sub-folders come before its own files.
 */
#include "engine/resources/pack_tree.h"

#include "engine/resources/pack_stream.h"
#include "engine/platform/error.h"

namespace vexel {

namespace {

constexpr int kFolderBit = 0x8000;

// Layout of an entry word: bit 15 marks a folder, bits 10-14 hold the short name's length minus
// one and bits 4-9 the long name's length minus one. For example, 0x8C50 is a folder with a 4-byte
// short name and a 6-byte long name.
int ShortNameLength(int word) { return ((word >> 10) & 31) + 1; }
int LongNameLength(int word) { return ((word >> 4) & 63) + 1; }

}  // namespace

namespace {

std::shared_ptr<TDir> ReadDirBlock(PackStream& stream, std::int64_t data_start, int depth) {
  if (stream.AtEnd()) throw Error("TPack.ShowHeadder: Unexpected end of file.");
  auto dir = std::make_shared<TDir>();
  // The entry count is a single byte, so a block holds 0 to 255 entries.
  const int count = stream.ReadByte();
  for (int i = 0; i < count; ++i) {
    if (stream.AtEnd()) throw Error("TPack.ShowHeadder: Unexpected end of file.");
    // Header entries must all lie before the data area, so an entry that would start at or past
    // data_start is treated as damage.
    if (stream.Position() >= data_start) throw Error("TPack.ShowHeadder: File corrupt.");
    const int word = stream.ReadShort();
    if (word & kFolderBit) {
      // No pack of ours nests so deep; a header that does is damaged, and
      // following it would only use up the stack.
      if (depth == kMaxPackDepth) throw Error("TPack.ShowHeadder: File corrupt.");
      std::string short_name = stream.ReadText(ShortNameLength(word));
      std::string long_name = stream.ReadText(LongNameLength(word));
      auto sub = ReadDirBlock(stream, data_start, depth + 1);
      sub->FolderName = std::move(short_name);
      sub->FolderNameLong = std::move(long_name);
      dir->SubDirs.push_back(std::move(sub));
    } else {
      auto file = std::make_shared<TFile>();
      // The word's low 4 bits become bits 16-19 of the size and the next short gives the low 16
      // bits. For example, a nibble of 3 and a short of 0x0010 give 0x30010, which is 196624
      // bytes.
      file->Size = ((word & 15) << 16) | stream.ReadShort();
      file->FileName = stream.ReadText(ShortNameLength(word));
      file->FileNameLong = stream.ReadText(LongNameLength(word));
      dir->Files.push_back(std::move(file));
    }
  }
  return dir;
}

}  // namespace

std::shared_ptr<TDir> ReadPackDir(PackStream& stream, std::int64_t data_start) {
  return ReadDirBlock(stream, data_start, 0);
}

// Each sub-folder gets the current position and then moves it past its whole subtree; only after
// that does this folder's Offset move past them all. For example, with Offset 100, one sub-folder
// holding 30 bytes and 50 bytes of own files, the sub-folder gets 100, this folder gets 130, and
// the function returns 80.
std::int64_t AssignPackOffsets(TDir& dir) {
  const std::int64_t start = dir.Offset;
  std::int64_t position = start;
  for (const auto& sub : dir.SubDirs) {
    sub->Offset = position;
    position += AssignPackOffsets(*sub);
  }
  dir.Offset = position;
  for (const auto& file : dir.Files) position += file->Size;
  return position - start;
}

PackFileHit FindPackFileHit(const std::string& name, const TDir& dir) {
  for (const auto& sub : dir.SubDirs) {
    PackFileHit hit = FindPackFileHit(name, *sub);
    if (hit.file) return hit;
  }
  // This offset runs in step with the files, each file's size moving it on to the next file.
  std::int64_t offset = dir.Offset;
  for (const auto& file : dir.Files) {
    if (file->FileNameLong == name || file->FileName == name) return {file, offset};
    offset += file->Size;
  }
  // No hit means a null file and offset 0.
  return {};
}

std::shared_ptr<TFile> FindPackFile(const std::string& name, const TDir& dir) {
  return FindPackFileHit(name, dir).file;
}

std::int64_t FindPackFileOffset(const std::string& name, const TDir& dir) {
  return FindPackFileHit(name, dir).offset;
}

}  // namespace vexel
