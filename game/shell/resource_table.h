// The table of every resource the game registers with the loader at
// start-up: the launcher's own files, the intro's and the game's, in the
// order they load within each group. Depends on the engine's loader.
// Main thread only.
#pragma once

#include <cstddef>
#include <span>

namespace tavik {

struct ResourceEntry {
  const char* group;
  // Inside the pack, with "\" separators, as registered behind
  // ResourcePrefix.
  const char* path;
  // 1: deciphered and decoded as soon as background loading ends.
  int unpack;
};

// All 110 registrations, GUI, GUIINTRO, INTRO and GAME in turn.
std::span<const ResourceEntry> ResourceTable();

// Registers every entry of the table under ResourcePrefix and sets the
// unpack flag of those that ask for it. Returns 0.
int RegisterResources();

}  // namespace tavik
