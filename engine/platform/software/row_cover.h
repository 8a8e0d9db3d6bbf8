// The pixels of a band of rows that jobs have drawn over, kept as one bit
// each, so that a clear recorded before those jobs fills only the rest.
// Internal to the software device.
#pragma once

#include <cstdint>
#include <vector>

namespace vexel::platform {

class RowCover {
 public:
  // Rows first .. first + rows - 1 of width pixels, none drawn over yet.
  void Reset(int first, int rows, int width);
  // Pixels begin .. end - 1 of row y, within the width, drawn over.
  void Mark(int y, int begin, int end);
  // Fills the pixels of row y that are not drawn over with colour; pixels
  // is the row's first.
  void FillRest(int y, std::uint32_t* pixels, std::uint32_t colour) const;

 private:
  // The first pixel from x on whose bit is set (set: true) or clear, or
  // the width where there is none.
  int Next(const std::uint64_t* row, int x, bool set) const;

  int first_ = 0, width_ = 0, words_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace vexel::platform
