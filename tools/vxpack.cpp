// vxpack: makes, lists and unpacks the game's resource packs.
//
//   vxpack create <folder> <pack>        packs every file under the folder
//   vxpack list <pack>                   folder path, name and stored size
//   vxpack extract <pack> <name> <file>  writes the named entry's own bytes
//
// Failures go to standard error with the engine's message; the status is
// then 255.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/pack.h"
#include "engine/resources/pack_stream.h"
#include "engine/resources/pack_writer.h"
#include "engine/platform/error.h"
#include "engine/platform/input_file.h"

namespace {

constexpr int kFailure = 255;

void Create(const std::string& folder, const std::string& pack) {
  // An empty path or the root would pack the whole file system.
  std::error_code error;
  if (vexel::TDir::RemoveLastSlash(folder).empty() ||
      std::filesystem::weakly_canonical(folder, error) == std::filesystem::path("/")) {
    throw vexel::Error("vxpack: Refusing to pack '" + folder + "': name a folder below the root.");
  }
  auto tree = vexel::ScanPackRoot(folder, {});
  if (!tree) throw vexel::Error("vxpack: '" + folder + "' holds no file.");
  if (!vexel::platform::WriteWholeFile(pack, vexel::PackDir(*tree))) {
    throw vexel::Error("vxpack: Unable to write '" + pack + "'.");
  }
}

void ListFolder(const vexel::TDir& dir, const std::string& path) {
  for (const auto& sub : dir.SubDirs) ListFolder(*sub, path + "/" + sub->FolderName);
  for (const auto& file : dir.Files) {
    std::printf("%s\t%s\t%d\n", path.c_str(), file->FileName.c_str(), file->Size);
  }
}

void List(const std::string& pack) {
  vexel::PackStream stream(pack);
  if (!stream.IsOpen()) throw vexel::Error(" [TLoader] Failed to load file " + pack + ".");
  const auto tree = vexel::TPack::ReadHeadder(stream);
  // The reader takes names past the end of the file as they come; a header
  // that ends before its own data start is cut short.
  stream.Seek(0);
  if (stream.Size() < stream.ReadShort()) throw vexel::Error("TPack.ShowHeadder: Unexpected end of file.");
  ListFolder(*tree, tree->FolderName);
}

void Extract(const std::string& pack_path, const std::string& name, const std::string& file) {
  auto pack = vexel::TPack::AddPack(pack_path);
  if (!pack) throw vexel::Error(" [TLoader] Failed to load file " + pack_path + ".");
  pack->GetFileInfo(name);
  const auto bytes = pack->GetFile(name);
  if (!bytes) throw vexel::Error("vxpack: '" + name + "' does not inflate.");
  if (!vexel::platform::WriteWholeFile(file, *bytes)) {
    throw vexel::Error("vxpack: Unable to write '" + file + "'.");
  }
}

int Usage() {
  std::fputs(
      "usage: vxpack create <folder> <pack>\n"
      "       vxpack list <pack>\n"
      "       vxpack extract <pack> <name> <file>\n",
      stderr);
  return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "create") {
      Create(args[1], args[2]);
    } else if (args.size() == 2 && args[0] == "list") {
      List(args[1]);
    } else if (args.size() == 4 && args[0] == "extract") {
      Extract(args[1], args[2], args[3]);
    } else {
      return Usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kFailure;
  }
  return 0;
}
