// Builds pack files byte by byte, the way the format lays them out, so the
// reader can be shown trees and faults that the writer never makes: long
// names that differ from short ones, empty folders, any stored size, and
// headers that promise more than they hold.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/pack_layer2.h"

namespace vexel::testing {

struct HandEntry {
  bool folder = false;
  std::string short_name;
  std::string long_name = " ";
  // Folders: their entries. Files: their plain (layer-2 deciphered) bytes.
  std::vector<HandEntry> entries;
  std::vector<std::uint8_t> payload;
  // Added to the folder's entry count as written.
  int extra_count = 0;
};

inline HandEntry HandFile(std::string name, std::vector<std::uint8_t> payload,
                          std::string long_name = " ") {
  HandEntry entry;
  entry.short_name = std::move(name);
  entry.long_name = std::move(long_name);
  entry.payload = std::move(payload);
  return entry;
}

inline HandEntry HandFolder(std::string name, std::vector<HandEntry> entries) {
  HandEntry entry;
  entry.folder = true;
  entry.short_name = std::move(name);
  entry.entries = std::move(entries);
  return entry;
}

// The entry inside `depth` folders named "d", the outermost returned.
inline HandEntry HandNest(int depth, HandEntry inside) {
  for (int i = 0; i < depth; ++i) {
    HandEntry outer;
    outer.folder = true;
    outer.short_name = "d";
    outer.entries.push_back(std::move(inside));
    inside = std::move(outer);
  }
  return inside;
}

class HandPack {
 public:
  // The whole pack file: data start, root name, root block, data area, with
  // every byte enciphered by its offset.
  static std::vector<std::uint8_t> Build(const std::string& root_name, const HandEntry& root,
                                         bool with_data = true) {
    std::vector<std::uint8_t> header;
    header.push_back(static_cast<std::uint8_t>(root_name.size()));
    header.insert(header.end(), root_name.begin(), root_name.end());
    Block(root, header);
    const int data_start = static_cast<int>(header.size()) + 2;
    std::vector<std::uint8_t> file(static_cast<std::size_t>(data_start));
    file[0] = static_cast<std::uint8_t>(data_start >> 8);
    file[1] = static_cast<std::uint8_t>(data_start);
    std::copy(header.begin(), header.end(), file.begin() + 2);
    if (with_data) Data(root, file);
    for (std::size_t o = 0; o < file.size(); ++o) {
      file[o] = static_cast<std::uint8_t>(file[o] + (97 * (o % 67) + 53) % 256);
    }
    return file;
  }

 private:
  static void Block(const HandEntry& dir, std::vector<std::uint8_t>& out) {
    out.push_back(static_cast<std::uint8_t>(dir.entries.size() + dir.extra_count));
    for (const auto& entry : dir.entries) {
      int word = static_cast<int>(entry.short_name.size() - 1) << 10 |
                 static_cast<int>(entry.long_name.size() - 1) << 4;
      const std::size_t size = entry.payload.size();
      if (entry.folder)
        word |= 0x8000;
      else
        word |= static_cast<int>(size >> 16) & 15;
      out.push_back(static_cast<std::uint8_t>(word >> 8));
      out.push_back(static_cast<std::uint8_t>(word));
      if (!entry.folder) {
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(size));
      }
      out.insert(out.end(), entry.short_name.begin(), entry.short_name.end());
      out.insert(out.end(), entry.long_name.begin(), entry.long_name.end());
      if (entry.folder) Block(entry, out);
    }
  }

  // Sub-folders' data first, in entry order, then the folder's own files.
  static void Data(const HandEntry& dir, std::vector<std::uint8_t>& out) {
    for (const auto& entry : dir.entries) {
      if (entry.folder) Data(entry, out);
    }
    for (const auto& entry : dir.entries) {
      if (entry.folder) continue;
      const auto stored = PackLayer2(entry.payload.data(), entry.payload.size(), true);
      out.insert(out.end(), stored.begin(), stored.end());
    }
  }
};

}  // namespace vexel::testing
