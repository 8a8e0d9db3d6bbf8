/*
 * Builds a pack file image from a folder on disk. ScanFolder turns the disk tree into TDir and
 * TFile nodes. CompressFiles then writes the header blocks while each TFile compresses and
 * enciphers its content into Bank. MergeFiles joins the Banks in the same order: sub-folders
 * first, then own files. Pack puts the header length in front and applies layer 1 over the whole
 * image. CompressFiles has to run before MergeFiles, because Bank is only filled by CompressFile.
 */
#include "engine/resources/pack_writer.h"

#include <cerrno>
#include <cmath>

#include "engine/resources/pack.h"
#include "engine/resources/pack_layer2.h"
#include "engine/resources/pack_stream.h"
#include "engine/platform/directory.h"
#include "engine/platform/error.h"
#include "engine/platform/text.h"
#include "engine/platform/data/zlib_codec.h"

namespace vexel {

namespace {

// A name length minus one must fit the 5-bit short-name field of an entry.
constexpr std::size_t kMaxNameLength = 32;
constexpr std::size_t kMaxRootNameLength = 128;
// A folder's entry count is stored in one byte.
constexpr std::size_t kMaxEntries = 255;
constexpr std::size_t kHeaderCapacity = 4096;
// A stored size must fit the 20 size bits of a file entry.
constexpr int kMaxStoredSize = (1 << 20) - 1;
// This is the prefix of the root's FolderName, which CompressFiles strips off again.
const std::string kRootMark = "root:";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The filter's endings are compared with the upper-cased name, so they must already be upper case,
// as ScanPackRoot makes them. For example, "tile.png" is kept by ".PNG".
bool Selected(const std::string& name, const std::vector<std::string>& filter) {
  if (filter.empty()) return true;
  const std::string upper = Upper(name);
  for (const auto& ending : filter) {
    if (upper.size() >= ending.size() &&
        upper.compare(upper.size() - ending.size(), ending.size(), ending) == 0) {
      return true;
    }
  }
  return false;
}

// Writes the high byte first, the order in which PackStream::ReadShort reads it back.
void PutShort(platform::Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void PutText(platform::Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// A sub-folder is scanned before any check, so a folder that is empty after filtering is dropped
// without a depth or name-length error. Depth counts levels below the root, which is 0.
std::shared_ptr<TDir> ScanFolder(const std::string& parent, const std::string& name,
                                 const std::vector<std::string>& filter, int depth) {
  const std::string folder = TDir::RemoveLastSlash(name);
  const std::string full = TDir::RemoveLastSlash(parent) + "/" + folder;
  const auto listing = platform::ListDirectory(full);
  if (!listing) return nullptr;

  auto dir = std::make_shared<TDir>();
  dir->FolderName = folder;
  for (const auto& entry : *listing) {
    if (entry.kind != platform::EntryKind::kFolder) continue;
    auto sub = ScanFolder(full, entry.name, filter, depth + 1);
    if (!sub || (sub->SubDirs.empty() && sub->Files.empty())) continue;
    // A kept sub-folder would lie one level below the reader's limit.
    if (depth == kMaxPackDepth) {
      throw Error("TDir.Scan: Folder '" + full + "/" + entry.name + "' lies deeper than " +
                  std::to_string(kMaxPackDepth) + " folders");
    }
    if (entry.name.size() > kMaxNameLength) {
      throw Error("TDir.Scan: Folder name '" + entry.name + "' too long");
    }
    dir->SubDirs.push_back(std::move(sub));
  }
  for (const auto& entry : *listing) {
    if (entry.kind != platform::EntryKind::kFile) continue;
    // The length check comes before the filter, so even a file the filter would drop throws when
    // its name is too long.
    if (entry.name.size() > kMaxNameLength) {
      throw Error("TDir.Scan: File name '" + entry.name + "' too long");
    }
    if (!Selected(entry.name, filter)) continue;
    auto file = std::make_shared<TFile>();
    file->FileName = entry.name;
    dir->Files.push_back(std::move(file));
  }
  // The count is taken after filtering, against the one-byte count field.
  if (dir->SubDirs.size() + dir->Files.size() > kMaxEntries) {
    throw Error("TDir.Scan: Folder '" + full + "' holds more than 255 entries");
  }
  return dir;
}

}  // namespace

std::string TDir::RemoveLastSlash(const std::string& path) {
  std::string result = Trim(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  while (!result.empty() && result.back() == '/') result.pop_back();
  return result;
}

std::shared_ptr<TDir> TDir::Scan(const std::string& parent, const std::string& name,
                                 const std::vector<std::string>& filter) {
  return ScanFolder(parent, name, filter, 0);
}

// The length field counts its own 2 bytes. Layer 1 is keyed by absolute offset from 0, so it can
// only be applied once the image is complete.
platform::Bytes TDir::Pack() {
  const platform::Bytes header = CompressFiles("");
  const platform::Bytes data = MergeFiles();
  platform::Bytes image;
  image.reserve(2 + header.size() + data.size());
  PutShort(image, static_cast<int>(header.size() + 2));
  image.insert(image.end(), header.begin(), header.end());
  image.insert(image.end(), data.begin(), data.end());
  EncipherLayer1(image.data(), image.size(), 0);
  return image;
}

platform::Bytes TDir::CompressFiles(const std::string& path) {
  platform::Bytes header;
  std::string folder_path;
  if (path.empty()) {
    // Strips "root:". The root name is the last path component (the whole path when there is no
    // slash), cut to 128 characters and trimmed. For example, "root:C:\data\gfx" gives "gfx", and
    // its length goes into one byte.
    folder_path = RemoveLastSlash(FolderName.substr(std::min(FolderName.size(), kRootMark.size())));
    const std::string root =
        Trim(folder_path.substr(folder_path.rfind('/') + 1).substr(0, kMaxRootNameLength));
    folder_path += "/";
    header.push_back(static_cast<std::uint8_t>(root.size()));
    PutText(header, root);
  } else {
    folder_path = RemoveLastSlash(path) + "/" + FolderName + "/";
  }

  header.push_back(static_cast<std::uint8_t>(SubDirs.size() + Files.size()));
  for (const auto& sub : SubDirs) {
    // Mirrors ReadDirBlock's folder word: the folder bit and the two name lengths minus one.
    const int word = 0x8000 | static_cast<int>(sub->FolderName.size() - 1) << 10 |
                     static_cast<int>(sub->FolderNameLong.size() - 1) << 4;
    PutShort(header, word);
    PutText(header, sub->FolderName);
    PutText(header, sub->FolderNameLong);
    const platform::Bytes block = sub->CompressFiles(folder_path);
    header.insert(header.end(), block.begin(), block.end());
  }
  for (const auto& file : Files) {
    const std::uint32_t size = static_cast<std::uint32_t>(file->CompressFile(folder_path));
    // A file entry has 32 bits: the short name's length minus one in bits 26-30, the long name's
    // in bits 20-25 and the size in bits 0-19. For example, "a.png", " " and 70000 give
    // 0x10011170, written as 0x1001 and then 0x1170.
    const std::uint32_t entry = static_cast<std::uint32_t>(file->FileName.size() - 1) << 26 |
                                static_cast<std::uint32_t>(file->FileNameLong.size() - 1) << 20 |
                                size;
    PutShort(header, static_cast<int>(entry >> 16));
    PutShort(header, static_cast<int>(entry & 0xffff));
    PutText(header, file->FileName);
    PutText(header, file->FileNameLong);
  }
  // This is checked for every block, and a parent's header includes its nested blocks.
  if (header.size() > kHeaderCapacity) throw Error("TDir.CompressFiles: Header too large.");
  return header;
}

platform::Bytes TDir::MergeFiles() const {
  platform::Bytes data;
  for (const auto& sub : SubDirs) {
    const platform::Bytes part = sub->MergeFiles();
    data.insert(data.end(), part.begin(), part.end());
  }
  for (const auto& file : Files) data.insert(data.end(), file->Bank.begin(), file->Bank.end());
  return data;
}

int TFile::CompressFile(const std::string& path) {
  const std::string file = path + FileName;
  // Cleared so that a stale errno cannot choose the message.
  errno = 0;
  const auto content = platform::ReadWholeFile(file);
  if (!content) {
    throw Error("Packer.Compress: '" + file + "' - " +
                (errno == EACCES ? "Permission denied." : "File not found."));
  }
  // The reader inflates no entry past kPackUnzipCapacity, however well the
  // file compresses, so a larger one would pack but never load.
  if (content->size() > kPackUnzipCapacity) {
    throw Error("Packer.Compress: '" + file + "' - File too large.");
  }
  const auto zipped = Zip(*content, 0);
  if (!zipped) throw Error("Packer.Compress: Unable to compress.");
  if (zipped->size() > static_cast<std::size_t>(kMaxStoredSize)) {
    throw Error("Packer.Compress: '" + file + "' - File too large.");
  }
  Bank = Encrypt(*zipped);
  Size = static_cast<int>(Bank.size());
  return Size;
}

std::optional<platform::Bytes> TFile::Zip(const platform::Bytes& buffer, std::size_t capacity) {
  // For example, 10000 input bytes give ceil(10010) + 1024, which is 11034 bytes.
  if (capacity == 0) {
    capacity =
        static_cast<std::size_t>(std::ceil(static_cast<double>(buffer.size()) * 1.001)) + 1024;
  }
  return platform::ZlibCompress(buffer.data(), buffer.size(), capacity);
}

platform::Bytes TFile::Encrypt(const platform::Bytes& buffer) {
  return PackLayer2(buffer.data(), buffer.size(), true);
}

std::shared_ptr<TDir> ScanPackRoot(const std::string& path,
                                   const std::vector<std::string>& filter) {
  std::vector<std::string> endings;
  for (const auto& text : filter) endings.push_back(Upper(text));
  // The root is scanned under an empty name, so the listing is of the path itself. Its FolderName
  // is then replaced with "root:" + path, which CompressFiles strips.
  auto tree = TDir::Scan(path, "", endings);
  if (!tree || (tree->SubDirs.empty() && tree->Files.empty())) return nullptr;
  tree->FolderName = kRootMark + TDir::RemoveLastSlash(path);
  return tree;
}

platform::Bytes PackDir(TDir& tree) { return tree.Pack(); }

}  // namespace vexel
