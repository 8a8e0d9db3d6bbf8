/*
 * Decodes PNG bytes into 8-bit RGBA pixmaps and writes pixmaps back to PNG files through libpng.
 * LoadPixmap reads a whole file into memory for LoadPixmapPng, which checks the signature and lets
 * Decode drive libpng from a memory reader into a buffer the caller owns, then copies that buffer
 * into a new pixmap. SavePixmapPng opens the file and lets Encode write it row by row. Decode and
 * Encode each set their own setjmp, so a libpng error makes them return false, and their callers
 * free the libpng structs.
 */
#include "engine/platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace vexel::platform {

namespace {

// Pictures beyond this are refused before any memory is set aside for them.
constexpr png_uint_32 kMaxSide = 16384;

// libpng reports errors by long-jumping back to the setjmp below. Only
// trivially destructible locals live between the setjmp and the jump; every
// C++ object that the decode fills lives in the caller's frame.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped; only errors end a decode or an encode.
void OnPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Comparing against size - position, rather than position + length, means a huge length cannot
  // wrap past the end; a short read ends the decode through the error jump.
  if (length > reader->size - reader->position) png_error(png, "truncated");
  std::copy(reader->data + reader->position, reader->data + reader->position + length, out);
  reader->position += length;
}

struct Decoded {
  // Left uninitialised: a damaged file may claim a huge picture and end
  // after a few rows, and only the rows decoded should cost memory.
  std::unique_ptr<std::uint8_t[]> pixels;
  std::vector<png_bytep> rows;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool has_alpha = false;
};

// Returns false on any libpng error. The png and info structs are owned
// and freed by the caller.
bool Decode(png_structp png, png_infop info, MemoryReader* reader, Decoded* out) {
  // The jump target must be set in this frame before any libpng call that can fail, because
  // png_longjmp returns here.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, ReadFromMemory);
  // libpng refuses a header wider or taller than 16384 while reading it, before the buffer below
  // is sized from it.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);

  const int colour_type = png_get_color_type(png, info);
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Recorded before the transforms below, because afterwards every picture has an alpha channel.
  out->has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0 || has_trns;

  if (colour_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  if (has_trns) png_set_tRNS_to_alpha(png);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  // Pictures with no alpha get an opaque fourth byte, so every input ends as four 8-bit channels.
  if ((colour_type & PNG_COLOR_MASK_ALPHA) == 0 && !has_trns) {
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  // Lets png_read_image run every interlace pass over the full rows.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  // Confirms the transforms produced four bytes a pixel; for example, a 100-wide picture must give
  // 400 row bytes.
  if (png_get_rowbytes(png, info) != out->width * 4) png_error(png, "unexpected layout");
  out->pixels.reset(new (std::nothrow)
                        std::uint8_t[static_cast<std::size_t>(out->width) * out->height * 4]);
  if (out->pixels == nullptr) png_error(png, "out of memory");
  // One row pointer into the single buffer for each row, width * 4 bytes apart, as png_read_image
  // expects.
  out->rows.resize(out->height);
  for (png_uint_32 y = 0; y < out->height; ++y) {
    out->rows[y] = out->pixels.get() + static_cast<std::size_t>(y) * out->width * 4;
  }
  png_read_image(png, out->rows.data());
  png_read_end(png, nullptr);
  return true;
}

bool Encode(png_structp png, png_infop info, std::FILE* file, const Pixmap* pixmap,
            std::vector<std::uint8_t>* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  const bool alpha = pixmap->HasAlpha();
  png_set_IHDR(png, info, pixmap->Width(), pixmap->Height(), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < pixmap->Height(); ++y) {
    const std::uint8_t* source = pixmap->Row(y);
    for (int x = 0; x < pixmap->Width(); ++x) {
      // Without alpha, the fourth byte of each source pixel is dropped; for example, pixel 2 fills
      // row bytes 6..8 from source bytes 8..10.
      const std::size_t at = static_cast<std::size_t>(x) * (alpha ? 4 : 3);
      for (int k = 0; k < (alpha ? 4 : 3); ++k) (*row)[at + k] = source[x * 4 + k];
    }
    png_write_row(png, row->data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

PixmapPtr LoadPixmapPng(const std::uint8_t* data, std::size_t size) {
  // The signature check needs eight bytes; anything else is refused before libpng is set up.
  if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  MemoryReader reader{data, size, 0};
  Decoded decoded;
  const bool ok = Decode(png, info, &reader, &decoded);
  // The structs are freed on success and on failure alike; decoded stays valid because it lives in
  // this frame.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return nullptr;

  // CreatePixmap may throw bad_alloc, which becomes a null result like every other failure.
  try {
    auto pixmap = CreatePixmap(static_cast<int>(decoded.width), static_cast<int>(decoded.height));
    std::copy(decoded.pixels.get(),
              decoded.pixels.get() + static_cast<std::size_t>(decoded.width) * decoded.height * 4,
              pixmap->Pixels());
    pixmap->SetHasAlpha(decoded.has_alpha);
    return pixmap;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

PixmapPtr LoadPixmap(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  std::size_t got;
  // Reads until fread returns 0; ferror then tells a read error apart from the end of the file.
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return nullptr;
  return LoadPixmapPng(bytes.data(), bytes.size());
}

bool SavePixmapPng(const Pixmap& pixmap, const std::string& path) {
  if (pixmap.Width() == 0 || pixmap.Height() == 0) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Sized for four bytes a pixel, the most that Encode writes in one row.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(pixmap.Width()) * 4);
  bool ok = info != nullptr && Encode(png, info, file, &pixmap, &row);
  png_destroy_write_struct(&png, &info);
  // A failed close also counts as a failure, and any failure removes the partial file.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace vexel::platform
