/*
 * Holds each image's frames as pixmaps and makes their textures lazily on the current display.
 * Frame is the hub: it uploads a padded power-of-two copy when a frame has no texture, has one
 * from an earlier display, or was marked stale by Lock, then calls LetGo, which drops the pixmap
 * when the texture can give the pixels back and no one else holds it. Pixels is the way back to a
 * frame's picture and reads a dropped pixmap back from its texture. The free functions build
 * images, resolving default flags and the optional mid handle.
 */
#include "engine/platform/display/image.h"

#include <algorithm>

#include "engine/platform/display/display.h"
#include "engine/platform/png.h"
#include "engine/platform/display/renderer.h"

namespace vexel::platform {

namespace {

bool g_auto_mid_handle = false;
// Read only when an image is made with flags -1, so changing it later leaves existing images as
// they are.
int g_default_flags = kFilteredImage | kMipmappedImage;

int Resolve(int flags) { return flags == -1 ? g_default_flags : flags; }

// The pixmap at the top left of a power-of-two pixmap, its last column and
// row repeated to the edges.
PixmapPtr PadToPowerOfTwo(const Pixmap& source) {
  // Example: a 20x10 pixmap is padded to 32x16; columns 20..31 of rows 0..9 repeat column 19, then
  // rows 10..15 copy the widened row 9.
  const int width = PowerOfTwoAtLeast(source.Width());
  const int height = PowerOfTwoAtLeast(source.Height());
  auto padded = CreatePixmap(width, height);
  padded->Paste(source, 0, 0);
  // An empty source has no edge pixel to repeat, so the padding stays as CreatePixmap made it.
  if (source.Width() == 0 || source.Height() == 0) return padded;
  for (int y = 0; y < source.Height(); ++y) {
    const std::uint32_t edge = source.ReadPixel(source.Width() - 1, y);
    for (int x = source.Width(); x < width; ++x) padded->WritePixel(x, y, edge);
  }
  for (int y = source.Height(); y < height; ++y) {
    // These rows were already widened by the loop above, so the bottom-right padding gets the last
    // pixel too; width * 4 bytes cover a row at four bytes a pixel.
    std::copy(padded->Row(source.Height() - 1), padded->Row(source.Height() - 1) + width * 4,
              padded->Row(y));
  }
  return padded;
}

ImagePtr Finish(ImagePtr image) {
  if (g_auto_mid_handle) image->SetHandle(image->Width() * 0.5f, image->Height() * 0.5f);
  return image;
}

}  // namespace

int PowerOfTwoAtLeast(int n) {
  int size = 1;
  while (size < n && size < (1 << 30)) size <<= 1;
  return size;
}

Image::Image(std::vector<PixmapPtr> pixmaps, int flags)
    : pixmaps_(std::move(pixmaps)), frames_(pixmaps_.size()), stale_(pixmaps_.size()),
      asked_(pixmaps_.size()), flags_(flags) {
  for (const PixmapPtr& pixmap : pixmaps_) {
    // Shapes are recorded because, once a pixmap is let go, only its shape tells Pixels how much
    // to read back and whether it had alpha.
    shapes_.push_back({pixmap->Width(), pixmap->Height(), pixmap->HasAlpha()});
  }
  if (!pixmaps_.empty()) {
    width_ = shapes_[0].width;
    height_ = shapes_[0].height;
  }
}

const PixmapPtr& Image::Pixels(int frame) const {
  // A null pixmap means LetGo dropped it, which happens only while the frame's texture keeps
  // pixels, so frames_[frame] is there to read from.
  PixmapPtr& pixmap = pixmaps_[frame];
  if (pixmap == nullptr) {
    const Shape& shape = shapes_[frame];
    pixmap = frames_[frame]->ReadPixels(shape.width, shape.height);
    pixmap->SetHasAlpha(shape.has_alpha);
  }
  asked_[frame] = true;
  return pixmap;
}

void Image::LetGo(int frame) {
  PixmapPtr& pixmap = pixmaps_[frame];
  if (pixmap == nullptr || asked_[frame] || !frames_[frame]->KeepsPixels()) return;
  // Another owner, such as a caller still holding what Lock or FramePixmap returned, could read or
  // change the pixmap, so it is kept.
  if (pixmap.use_count() > 1 || pixmap->SharesPixels()) return;
  shapes_[frame] = {pixmap->Width(), pixmap->Height(), pixmap->HasAlpha()};
  pixmap.reset();
}

PixmapPtr Image::FramePixmap(int frame) const {
  if (frame < 0 || frame >= FrameCount()) return nullptr;
  return Pixels(frame);
}

int Image::TextureWidth() const {
  // Based on the first frame's recorded size, not width_, so SetSize never changes texture size or
  // coordinates.
  return shapes_.empty() ? 1 : PowerOfTwoAtLeast(shapes_[0].width);
}

int Image::TextureHeight() const {
  return shapes_.empty() ? 1 : PowerOfTwoAtLeast(shapes_[0].height);
}

TextureFrame* Image::Frame(int frame) {
  if (frame < 0 || frame >= FrameCount()) return nullptr;
  Renderer* renderer = CurrentRenderer();
  if (renderer == nullptr) return nullptr;
  const std::uint32_t serial = CurrentDisplaySerial();
  std::unique_ptr<TextureFrame>& slot = frames_[frame];
  // Uploads when there is no texture, when the texture's serial belongs to an earlier display, or
  // after Lock marked the frame stale.
  if (slot == nullptr || slot->DisplaySerial() != serial || stale_[frame]) {
    // Keep coordinates the engine set on the frame across a re-upload
    // of changed pixels; a new display starts from the whole picture.
    const Pixmap& pixmap = *Pixels(frame);
    // Example: a 20x10 picture in a 32x16 texture draws uv 0, 0, 0.625, 0.625.
    std::array<float, 4> uv = {0, 0,
                               static_cast<float>(pixmap.Width()) / TextureWidth(),
                               static_cast<float>(pixmap.Height()) / TextureHeight()};
    if (slot != nullptr && slot->DisplaySerial() == serial) uv = slot->GetUV();
    slot.reset();
    slot = renderer->CreateFrame(*PadToPowerOfTwo(pixmap), uv, flags_, serial);
    stale_[frame] = false;
    // Clears the mark Pixels just set, so a freshly uploaded frame can be let go at once.
    asked_[frame] = false;
  }
  // Runs on every call, but drops the pixmap only while asked_ is clear and no other owner exists.
  LetGo(frame);
  return slot.get();
}

PixmapPtr Image::Lock(int frame) {
  if (frame < 0 || frame >= FrameCount()) return nullptr;
  // Marked stale before the pixmap is handed out, so what the caller writes is uploaded at the
  // next Frame.
  stale_[frame] = true;
  return Pixels(frame);
}

void Image::ReleaseTextures() {
  // Every let-go pixmap is read back first, because once frames_ is cleared no texture is left to
  // read it from.
  for (int frame = 0; frame < FrameCount(); ++frame) Pixels(frame);
  frames_.clear();
  frames_.resize(pixmaps_.size());
  std::fill(stale_.begin(), stale_.end(), false);
}

ImagePtr LoadImage(const PixmapPtr& pixmap, int flags) {
  if (pixmap == nullptr || pixmap->Width() == 0 || pixmap->Height() == 0) return nullptr;
  return Finish(std::make_shared<Image>(std::vector<PixmapPtr>{pixmap}, Resolve(flags)));
}

ImagePtr LoadImage(const std::string& path, int flags) { return LoadImage(LoadPixmap(path), flags); }

ImagePtr LoadAnimImage(const PixmapPtr& pixmap, int cell_width, int cell_height, int first,
                       int count, int flags) {
  if (pixmap == nullptr || cell_width <= 0 || cell_height <= 0 || first < 0 || count <= 0) {
    return nullptr;
  }
  // Partial cells at the right and bottom are ignored. Example: a 64x32 sheet of 16x16 cells gives
  // 4 columns, 2 rows, 8 cells; first 5 with count 3 takes cells 5, 6 and 7, cell 5 at (16, 16).
  const int columns = pixmap->Width() / cell_width;
  const int rows = pixmap->Height() / cell_height;
  // Compared in long long so neither sum nor product overflows int; a cell larger than the sheet
  // leaves 0 cells and returns here before i % columns could divide by zero.
  if (static_cast<long long>(first) + count > static_cast<long long>(columns) * rows) {
    return nullptr;
  }
  std::vector<PixmapPtr> cells;
  for (int i = first; i < first + count; ++i) {
    cells.push_back(
        pixmap->Window((i % columns) * cell_width, (i / columns) * cell_height, cell_width,
                       cell_height)->Copy());
  }
  return Finish(std::make_shared<Image>(std::move(cells), Resolve(flags)));
}

ImagePtr LoadAnimImage(const std::string& path, int cell_width, int cell_height, int first,
                       int count, int flags) {
  return LoadAnimImage(LoadPixmap(path), cell_width, cell_height, first, count, flags);
}

ImagePtr CreateImage(int width, int height, int frames, int flags) {
  if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
  std::vector<PixmapPtr> pixmaps;
  for (int i = 0; i < frames; ++i) pixmaps.push_back(CreatePixmap(width, height));
  return Finish(std::make_shared<Image>(std::move(pixmaps), Resolve(flags)));
}

void AutoMidHandle(bool on) { g_auto_mid_handle = on; }
bool AutoMidHandleEnabled() { return g_auto_mid_handle; }
void SetDefaultImageFlags(int flags) { g_default_flags = flags; }
int DefaultImageFlags() { return g_default_flags; }

}  // namespace vexel::platform
