/*
 * Keeps one bit per pixel for a band of rows, words_ 64-bit words a row, so that jobs drawn before
 * a clear can mark their spans and the clear then fills only the gaps. Reset sizes and zeroes the
 * band first; Mark sets spans; FillRest walks the clear runs with Next.
 */
#include "engine/platform/software/row_cover.h"

#include <algorithm>
#include <bit>

namespace vexel::platform {

void RowCover::Reset(int first, int rows, int width) {
  first_ = first;
  width_ = width;
  words_ = (width + 63) / 64;
  bits_.assign(static_cast<std::size_t>(rows) * words_, 0);
  // The bits past the width count as drawn over, so that a row wholly
  // drawn over is one of all ones.
  if (width % 64 != 0) {
    // Width 100 gives two words, and bits 36 to 63 of each row's second word are set.
    for (int y = 0; y < rows; ++y) bits_[(y + 1) * words_ - 1] = ~std::uint64_t{0} << (width % 64);
  }
}

void RowCover::Mark(int y, int begin, int end) {
  if (begin >= end) return;
  std::uint64_t* row = bits_.data() + static_cast<std::ptrdiff_t>(y - first_) * words_;
  const int first = begin / 64, last = (end - 1) / 64;
  const std::uint64_t head = ~std::uint64_t{0} << (begin % 64);
  // For end 70, (69 % 64) is 5, so the shift by 58 keeps bits 0 to 5.
  const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (end - 1) % 64);
  if (first == last) {
    row[first] |= head & tail;
    return;
  }
  row[first] |= head;
  std::fill(row + first + 1, row + last, ~std::uint64_t{0});
  row[last] |= tail;
}

int RowCover::Next(const std::uint64_t* row, int x, bool set) const {
  for (int word = x / 64; word < words_; ++word) {
    // The bits sought as ones, those before x dropped.
    std::uint64_t bits = set ? row[word] : ~row[word];
    if (word == x / 64) bits &= ~std::uint64_t{0} << (x % 64);
    // The padding bits are set, so a search for set bits can land past the width; the min brings
    // it back.
    if (bits != 0) return std::min(width_, word * 64 + std::countr_zero(bits));
  }
  return width_;
}

void RowCover::FillRest(int y, std::uint32_t* pixels, std::uint32_t colour) const {
  const std::uint64_t* row = bits_.data() + static_cast<std::ptrdiff_t>(y - first_) * words_;
  std::uint64_t all = ~std::uint64_t{0};
  for (int word = 0; word < words_; ++word) all &= row[word];
  // Every word all ones, padding included, means no pixel of the row is left to fill.
  if (all == ~std::uint64_t{0}) return;
  for (int x = Next(row, 0, false); x < width_;) {
    const int end = Next(row, x, true);
    std::fill(pixels + x, pixels + end, colour);
    x = end < width_ ? Next(row, end, false) : width_;
  }
}

}  // namespace vexel::platform
