// The pack writer: scans a folder tree on disk, compresses and enciphers
// every selected file and builds the complete pack file image in memory for
// the caller to save. The game never calls it; the pack tool does. Main
// thread (or any single thread: it touches no shared cipher state).
//
// Folders are listed in name order (byte by byte), "." and ".." and
// symbolic links are never followed, so one tree always gives the same
// pack. Sub-folders come first in every folder, files after them; folders
// that hold no selected file are left out.
//
// The writer's operations on TDir and TFile (declared in engine/resources/pack_tree.h):
//   TDir::Scan(parent, name, filter): the folder parent/name, or null when
//     it cannot be listed. Throws "TDir.Scan: Folder name '<name>' too long"
//     or "TDir.Scan: File name '<name>' too long" for a name of more than 32
//     characters, and "TDir.Scan: Folder '<path>' holds more than 255
//     entries" when the format cannot count its entries, and "TDir.Scan:
//     Folder '<path>' lies deeper than 64 folders" for a kept folder that
//     the reader would refuse (see kMaxPackDepth).
//   TDir::RemoveLastSlash(path): trimmed of white space, "\" turned into
//     "/", every trailing "/" removed.
//   TDir::Pack(): the pack file image. Throws what CompressFiles throws.
//   TDir::CompressFiles(path): the folder's header bytes ("" for the root:
//     root name and root block), compressing every file on the way. Throws
//     "TDir.CompressFiles: Header too large." past 4096 header bytes.
//   TDir::MergeFiles(): the data area of the subtree, depth-first.
//   TFile::CompressFile(path): loads path + FileName, keeps its stored form
//     in Bank and returns its size. Throws "Packer.Compress: '<file>' -
//     Permission denied." when it may not be read, "Packer.Compress:
//     '<file>' - File not found." when it does not read otherwise, "Packer.Compress: Unable to
//     compress." when zlib fails, and "Packer.Compress: '<file>' - File too
//     large." when the file itself holds more than 1,048,576 bytes or its
//     stored form reaches 1,048,576 bytes.
//   TFile::Zip(buffer, capacity): zlib at the default level into capacity
//     bytes (0: the input's size x 1.001 + 1024); nullopt on failure.
//   TFile::Encrypt(buffer): cipher layer 2 applied.
//
// Depends on: engine/resources/pack_tree.h, engine/resources/pack.h, engine/resources/pack_cipher.h,
// engine/resources/pack_stream.h, engine/platform/directory.h,
// engine/platform/input_file.h, engine/platform/data/zlib_codec.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/pack_tree.h"
#include "engine/platform/input_file.h"

namespace vexel {

// The tree of the folder with FolderName "root:" + the path, keeping only
// files whose upper-cased name ends in one of the filter's texts (any file
// with an empty filter). Null when no folder of the tree holds a selected
// file. Throws what TDir::Scan throws.
std::shared_ptr<TDir> ScanPackRoot(const std::string& path, const std::vector<std::string>& filter);

// The complete pack file image of a scanned tree.
platform::Bytes PackDir(TDir& tree);

}  // namespace vexel
