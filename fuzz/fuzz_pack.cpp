// The pack reader on any bytes: its folder tree, then every entry taken out
// with both cipher layers removed, inflated and, by its name, decoded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/pack.h"
#include "engine/resources/pack_stream.h"
#include "engine/platform/error.h"
#include "engine/platform/sound/ogg_decoder.h"
#include "engine/platform/png.h"
#include "engine/platform/text.h"
#include "engine/platform/sound/wav_decoder.h"
#include "fuzz/fuzz_support.h"

namespace {

// Depth first: each subfolder's names come before this folder's own files, and only the bare
// FileName is kept.
void Names(const vexel::TDir& dir, std::vector<std::string>& out) {
  for (const auto& sub : dir.SubDirs) Names(*sub, out);
  for (const auto& file : dir.Files) out.push_back(file->FileName);
}

bool EndsWith(const std::string& name, const std::string& ending) {
  // Testing the sizes first keeps name.size() - ending.size() from wrapping below zero.
  return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

void Decode(const std::string& name, const vexel::platform::Bytes& bytes) {
  // Lowercasing makes ".PNG" and ".png" choose the same decoder; a name with none of the three
  // endings is not decoded.
  const std::string lower = vexel::Lower(name);
  if (EndsWith(lower, ".png")) vexel::platform::LoadPixmapPng(bytes.data(), bytes.size());
  if (EndsWith(lower, ".ogg")) vexel::platform::DecodeOgg(bytes.data(), bytes.size());
  if (EndsWith(lower, ".wav")) vexel::platform::DecodeWav(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexel::TPack pack;
  // The reader works from a path, so the input bytes are first written to a scratch file.
  pack.URL = tavik::fuzz::ScratchFile("fuzz.vxp", data, size);
  try {
    vexel::PackStream stream(pack.URL);
    pack.DirTree = vexel::TPack::ReadHeadder(stream);
  } catch (const vexel::Error&) {
    // An input whose header cannot be read ends here.
    return 0;
  }
  std::vector<std::string> names;
  Names(*pack.DirTree, names);
  for (const std::string& name : names) {
    try {
      // Both readers run on every name; an error from either entry is caught below, and the loop
      // goes on to the next name.
      pack.GetPackedFile(name);
      if (const auto bytes = pack.GetFile(name)) Decode(name, *bytes);
    } catch (const vexel::Error&) {
    }
  }
  return 0;
}
