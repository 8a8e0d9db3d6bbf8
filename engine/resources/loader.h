// The resource loader: the registry of every picture and sound the game
// uses, grouped under names such as "GUI" and "GAME"; loading a group at
// once or in the background (one chunk of bytes per tick of a 30 Hz timer,
// read on across the files of the queue, on the main thread while it
// dispatches events); and handing out each file
// decoded when it is first fetched. Files of a pack stay enciphered and
// compressed in memory until fetched or deciphered in one pass.
//
// Paths are kept lower-cased with "\" turned into "/". A path that starts
// with "packed::" names a file of a pack: the folder after the mark names
// the pack's root, the text after the last "/" is the bare name looked up
// anywhere in that pack. Every other path is a plain file, opened by the
// path as registered (case kept), since this system's file names are
// case-sensitive.
//
// Every failure throws vexel::Error with the loader's messages (below).
// Main thread only.
//
// Depends on: engine/resources/pack.h, engine/resources/resource_decoder.h, and the platform's
// events, hooks and timers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/loader_object.h"
#include "engine/platform/event.h"
#include "engine/platform/input_file.h"
#include "engine/platform/object.h"

namespace vexel {

class TLoaderData;
using LoaderGroup = std::vector<std::shared_ptr<TLoaderData>>;

// The id of the loader's tick event.
inline constexpr int kLoaderTickEventId = 2;
// Bytes read per tick of background loading.
inline constexpr int kLoaderChunkSize = 10240;
// Ticks of background loading per second.
inline constexpr double kLoaderHertz = 30;

class TLoaderData : public Object {
 public:
  std::string URL;
  // The path as registered, with "/" separators but its case kept: file
  // names on this system are case-sensitive, so a plain file is opened by
  // this, while URL (lower-cased) stays the resource's name.
  std::string FilePath;
  // Bytes to load: the pack entry's stored size or the plain file's size.
  int Size = 0;
  // The loaded bytes; empty until loaded.
  std::optional<platform::Bytes> Bank;
  LoaderObject Data;
  // For a pack file loaded in the background and still enciphered: its
  // absolute offset in the pack. 0 otherwise.
  std::int64_t Offset = 0;
  // 1: decipher and decode as soon as background loading ends.
  int RunUnpack = 0;

  // Removes both cipher layers from Bank when Offset is not 0.
  void Decrypt();
  // Inflates Bank and decodes it into Data, and leaves the loaded list.
  // Throws " [TLoader] Failed to load file <URL>." when nothing was loaded
  // or it does not inflate or decode.
  void Unzip();
  // The group of that name (lower-cased), made if new.
  static std::shared_ptr<LoaderGroup> FindGroup(const std::string& name);
};

class TLoader : public Object {
 public:
  // Drops every registered file's decoded object; Bank stays.
  static void ClearAll();
  // Deciphers every loaded file that still needs it.
  static void DecryptFiles();
  // Decodes every loaded file, then empties the loaded list. Throws
  // " [TLoader] Failed to load file <URL>." for a file that fails.
  static void UnzipFiles();
  // Switches background loading on when it is off and files are queued.
  static void ActiveLoader();
  // Switches background loading off and resets the progress total.
  static void DisableLoader();
  // Registers the path in the group (made if new); returns its record.
  static std::shared_ptr<TLoaderData> ToLoad(const std::string& group, const std::string& path);
  // Forgets the group, or every group for "ALL" exactly.
  static void RemoveAll(const std::string& group);
  // Queues (background) or loads now every file of the group, or of every
  // group for "ALL" exactly, that is not decoded. Throws " [TLoader.LoadAll]
  // Failed to open file <path>." for a plain file that does not open or a
  // file that does not decode at once, the pack's not-found error for a
  // name its pack lacks, and " [TLoader] Failed to load file <path>." when
  // the pack is not registered or its file does not open.
  static void LoadAll(const std::string& group, bool background);
  // Appends to the target the group's files that are neither decoded nor
  // in it, setting their Size; with count, adds each to the progress total.
  static void FindFiles(LoaderGroup& target, const LoaderGroup& group, bool count);
  // 0 to 1 for the loading bar.
  static float GetProgress();
  // Files still waiting for background loading, the one loading included.
  static int QueueCount();
  // The decoded object of the first file registered with that path,
  // decoding it first if needed; empty when no file has that path. Throws
  // " [TLoader] Failed to load file <path>." when it cannot be decoded.
  static LoaderObject Get(const std::string& path);
};

// The background loader's hook on the event emission chain: consumes the
// loader's own events (loading one chunk's bytes on its tick) and passes every
// other event on unchanged. Errors of loading surface from the dispatch.
platform::Event* LoaderHook(int id, platform::Event* data, void* context);

// Forgets every group, the queue, the loaded list and the progress, and
// switches the loader off: for tests that start each case afresh.
void ResetLoader();

}  // namespace vexel
