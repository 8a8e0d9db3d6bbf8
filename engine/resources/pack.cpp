/*
 * Keeps a process-wide list of registered packs, found by their lower-cased root name. Each lookup
 * opens the pack file anew through OpenStream and reads its folder tree once, caching it in
 * DirTree through ReadHeadder, then finds an entry by bare name. Entry bytes are read through
 * PackStream and passed through Decrypt2. Unzip inflates the result within kPackUnzipCapacity.
 */
#include "engine/resources/pack.h"

#include "engine/resources/pack_layer2.h"
#include "engine/resources/pack_stream.h"
#include "engine/platform/error.h"
#include "engine/platform/text.h"
#include "engine/platform/data/zlib_codec.h"

namespace vexel {

namespace {

std::vector<std::shared_ptr<TPack>>& PackList() {
  static std::vector<std::shared_ptr<TPack>> packs;
  return packs;
}

}  // namespace

std::shared_ptr<TPack> TPack::AddPack(const std::string& path) {
  PackStream stream(path);
  if (!stream.IsOpen()) return nullptr;
  // The header starts with a 16-bit data start, as ReadHeadder reads it, so the root name's length
  // byte is at offset 2.
  stream.Seek(2);
  const int length = stream.ReadByte();
  std::string root = stream.ReadText(length);
  // A short read means the file ends inside the root name. Nothing is registered and null is
  // returned.
  if (static_cast<int>(root.size()) != length) return nullptr;
  auto pack = std::make_shared<TPack>();
  pack->URL = path;
  pack->Root = Lower(root);
  PackList().push_back(pack);
  return pack;
}

std::shared_ptr<TPack> TPack::Pack(const std::string& root) {
  const std::string wanted = Lower(root);
  for (const auto& pack : PackList()) {
    // The first match wins, so a later pack with the same root is never found.
    if (pack->Root == wanted) return pack;
  }
  return nullptr;
}

std::shared_ptr<TDir> TPack::ReadHeadder(PackStream& stream) {
  stream.Seek(0);
  const int data_start = stream.ReadShort();
  std::string root = stream.ReadText(stream.ReadByte());
  auto dir = ReadPackDir(stream, data_start);
  dir->FolderName = std::move(root);
  // The data start becomes the root's offset, from which AssignPackOffsets places each entry.
  dir->Offset = data_start;
  AssignPackOffsets(*dir);
  return dir;
}

PackStream TPack::OpenStream() const {
  PackStream stream(URL);
  if (!stream.IsOpen()) throw Error(" [TLoader] Failed to load file " + URL + ".");
  return stream;
}

const TDir& TPack::Tree(PackStream& stream) {
  // The tree is read only on first use; the stream is still opened on every call.
  if (!DirTree) DirTree = ReadHeadder(stream);
  return *DirTree;
}

int TPack::GetFileSize(const std::string& name) { return GetFileInfo(name)->Size; }

std::shared_ptr<TFile> TPack::GetFileInfo(const std::string& name) {
  PackStream stream = OpenStream();
  auto file = FindPackFile(name, Tree(stream));
  if (!file) throw Error("TPacker.GetFileInfo: File '" + name + "' not found");
  return file;
}

std::int64_t TPack::GetFileOffset(const std::string& name) {
  PackStream stream = OpenStream();
  const std::int64_t offset = FindPackFileOffset(name, Tree(stream));
  // 0 stands for not found.
  if (offset == 0) throw Error("TPacker.GetFileOffset: File '" + name + "' not found");
  return offset;
}

std::optional<platform::Bytes> TPack::GetFile(const std::string& name) {
  auto stored = GetPackedFile(name);
  if (!stored) return std::nullopt;
  return Unzip(*stored);
}

std::optional<platform::Bytes> TPack::GetPackedFile(const std::string& name) {
  PackStream stream = OpenStream();
  return _GetData(name, stream, Tree(stream));
}

std::optional<platform::Bytes> TPack::_GetData(const std::string& name, PackStream& stream,
                                               const TDir& dir) {
  const PackFileHit hit = FindPackFileHit(name, dir);
  if (!hit.file) return std::nullopt;
  stream.Seek(hit.offset);
  platform::Bytes buffer(static_cast<std::size_t>(hit.file->Size));
  stream.ReadBytes(buffer.data(), buffer.size());
  // Layer 2 is seeded by the buffer's length, which here is the entry's stored Size.
  return Decrypt2(buffer);
}

platform::Bytes TPack::Decrypt2(const platform::Bytes& buffer) {
  return PackLayer2(buffer.data(), buffer.size(), false);
}

std::optional<platform::Bytes> TPack::Unzip(const platform::Bytes& buffer) {
  return platform::ZlibUncompress(buffer.data(), buffer.size(), kPackUnzipCapacity);
}

}  // namespace vexel
