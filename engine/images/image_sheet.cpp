/*
 * Loads a picture into a sheet kept on a global ordered list and cuts it into named frames, each
 * stored as texture coordinates in the power-of-two texture. Frames are found by trimmed
 * upper-case name or by 1-based number. UseImage binds one frame to the sheet's single platform
 * image by rewriting its coordinates, size and handle, and remembers it in CurrentImage so the
 * same frame is not bound twice. Wherever a frame reaches past the picture, drawing, binding and
 * reading pixels use only the part on it, shifting the handle by what was cut at the left and top.
 */
#include "engine/images/image_sheet.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/packed_image.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/text.h"
#include "engine/drawing/vexel2d.h"

namespace vexel {

namespace {

// Frame names are compared without the control codes and blanks around
// them, in upper case.
std::string FrameName(std::string_view name) {
  std::size_t first = 0;
  std::size_t last = name.size();
  while (first < last && static_cast<unsigned char>(name[first]) < 33) ++first;
  while (last > first && static_cast<unsigned char>(name[last - 1]) < 33) --last;
  return Upper(name.substr(first, last - first));
}

// Nearest whole pixel, halves away from zero.
int Pixels(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

OrderedList<TImageSheet>& ImageSheetList() {
  static OrderedList<TImageSheet> sheets;
  return sheets;
}

ImageSheetPtr TImageSheet::New() {
  // Set on every New, so Vexel2D's texture release and rebuild reach the sheets through these two
  // hooks.
  Vexel2D::ReleaseTextures = &TImageSheet::ClearAll;
  Vexel2D::RebuildTextures = &TImageSheet::SetReadyAll;
  auto sheet = std::make_shared<TImageSheet>();
  ImageSheetList().PushBack(sheet);
  return sheet;
}

ImageSheetPtr TImageSheet::Load(const std::string& label, const platform::PixmapPtr& source,
                                int flags, int clean) {
  return FromImage(label, platform::LoadImage(source, flags), "pixmap", clean);
}

ImageSheetPtr TImageSheet::Load(const std::string& label, const std::string& source, int flags,
                                int clean) {
  return FromImage(label, LoadPackedImage(source, flags), source, clean);
}

ImageSheetPtr TImageSheet::FromImage(const std::string& label, const platform::ImagePtr& image,
                                     const std::string& source, int clean) {
  if (image == nullptr) {
    throw Error(" [" + label + ":TImageSheet.Load] Image " + source + " can't be loaded.");
  }
  // Before any texture is made from the pixels.
  if (clean != 0) ClearTransparentPixels(*image->FramePixmap(0));
  auto sheet = New();
  sheet->Label = label;
  sheet->Image = image;
  sheet->FullWidth = image->Width();
  sheet->FullHeight = image->Height();
  sheet->Pow2Width = Vexel2D::Pow2Size(sheet->FullWidth);
  sheet->Pow2Height = Vexel2D::Pow2Size(sheet->FullHeight);
  // Kept as a fraction: a handle at 32 on a 64-pixel picture is 0.5.
  sheet->OrigHandleX = image->HandleX() / static_cast<float>(sheet->FullWidth);
  sheet->OrigHandleY = image->HandleY() / static_cast<float>(sheet->FullHeight);
  // The whole picture becomes a frame named by the label and counts as bound.
  sheet->CurrentImage = sheet->SetImage(label, 0, 0, sheet->FullWidth, sheet->FullHeight);
  return sheet;
}

std::array<float, 4> TImageSheet::TextureRect(int x, int y, int w, int h) const {
  const float pw = static_cast<float>(Pow2Width);
  const float ph = static_cast<float>(Pow2Height);
  // Right and bottom stop at the picture: with FullWidth 100 and Pow2Width 128, x 80 and w 40 give
  // right 100/128, while Width stays 40.
  return {static_cast<float>(x) / pw, static_cast<float>(y) / ph,
          static_cast<float>(std::min(FullWidth, x + w)) / pw,
          static_cast<float>(std::min(FullHeight, y + h)) / ph};
}

void TImageSheet::Place(TImageData& frame, int x, int y, int w, int h,
                        const std::vector<float>& handle) const {
  frame.UV = TextureRect(x, y, w, h);
  frame.Width = w;
  frame.Height = h;
  frame.HandleXY = handle;
}

ImageDataPtr TImageSheet::SetImage(std::string_view name, int x, int y, int w, int h,
                                   const std::vector<float>& handle) {
  if (Image == nullptr) throw Error(" [" + Label + ":TImageSheet.SetImage] Image Not loaded.");
  // A known name moves that same frame, so holders of it see the new place; a new name is
  // appended.
  ImageDataPtr frame = GetFrame(name);
  if (frame == nullptr) {
    frame = std::make_shared<TImageData>();
    frame->Name = FrameName(name);
    ImageIndex.push_back(frame);
  }
  Place(*frame, x, y, w, h, handle);
  return frame;
}

int TImageSheet::SetData(int index, int x, int y, int w, int h,
                         const std::vector<float>& handle) {
  // index is 0-based here, unlike Frame and GetFrameNum; the slot gets a new nameless frame, so
  // holders of the old one keep its old place. Returns 1, or 0 when out of range.
  if (index < 0 || index >= static_cast<int>(ImageIndex.size())) return 0;
  auto frame = std::make_shared<TImageData>();
  Place(*frame, x, y, w, h, handle);
  ImageIndex[index] = frame;
  return 1;
}

ImageDataPtr TImageSheet::GetFrame(std::string_view name) const {
  const int position = GetFrameNum(name);
  return position == 0 ? nullptr : ImageIndex[position - 1];
}

int TImageSheet::GetFrameNum(std::string_view name) const {
  const std::string wanted = FrameName(name);
  // Empty slots are skipped and the first match wins; the result is the position plus 1, with 0
  // for none.
  for (std::size_t i = 0; i < ImageIndex.size(); ++i) {
    if (ImageIndex[i] != nullptr && ImageIndex[i]->Name == wanted) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::vector<ImageDataPtr> TImageSheet::GetFrames(const std::vector<std::string>& names) const {
  std::vector<ImageDataPtr> frames;
  frames.reserve(names.size());
  for (const std::string& name : names) {
    ImageDataPtr frame = GetFrame(name);
    // One missing name throws; no partial list is returned.
    if (frame == nullptr) {
      throw Error(" [" + Label + ":TImageSheet.GetFrames] Frame " + name + " Not found.");
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

std::vector<ImageDataPtr> TImageSheet::GetFrames(const std::vector<ImageDataPtr>& frames) const {
  return frames;
}

ImageDataPtr TImageSheet::Frame(int i) const {
  if (i < 1 || i > static_cast<int>(ImageIndex.size())) return nullptr;
  return ImageIndex[i - 1];
}

PixelRect TImageSheet::SourceRect(const TImageData& frame) const {
  const float pw = static_cast<float>(Pow2Width);
  const float ph = static_cast<float>(Pow2Height);
  // Back to pixels; since UV was cut at the right and bottom, w and h are the cut size.
  return {frame.UV[0] * pw, frame.UV[1] * ph, (frame.UV[2] - frame.UV[0]) * pw,
          (frame.UV[3] - frame.UV[1]) * ph};
}

PixelRect TImageSheet::VisibleRect(const TImageData& frame) const {
  const PixelRect source = SourceRect(frame);
  // Also cut at the left and top: a frame at x -10 with w 30 shows from 0 with width 20; one
  // wholly off the picture gets size 0.
  const float left = std::max(source.x, 0.0f);
  const float top = std::max(source.y, 0.0f);
  const float right = std::min(source.x + source.w, static_cast<float>(FullWidth));
  const float bottom = std::min(source.y + source.h, static_cast<float>(FullHeight));
  return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

void TImageSheet::FrameHandle(const TImageData& frame, float& x, float& y) const {
  const bool own = frame.HasOwnHandle();
  // The own handle, else the sheet's, scaled by the size as defined, not as cut.
  x = static_cast<float>(frame.Width) * (own ? frame.HandleXY[0] : OrigHandleX);
  y = static_cast<float>(frame.Height) * (own ? frame.HandleXY[1] : OrigHandleY);
}

const platform::ImagePtr& TImageSheet::UseImage(const ImageDataPtr& frame, float dx, float dy) {
  // A frame already bound returns at once; SetHandle, Clear and Remove reset CurrentImage to force
  // a rebind.
  if (Image == nullptr || frame == nullptr || frame == CurrentImage) return Image;
  platform::TextureFrame* texture = Image->Frame(0);
  // Without a texture yet nothing is bound: the next call binds again.
  if (texture != nullptr) CurrentImage = frame;
  // Only the part on the picture is bound, with the handle moved by what
  // was cut off at the left and top, so that nothing past the picture's
  // edge is stretched into the frame.
  const PixelRect source = SourceRect(*frame);
  const PixelRect visible = VisibleRect(*frame);
  const float pw = static_cast<float>(Pow2Width);
  const float ph = static_cast<float>(Pow2Height);
  // dx and dy shift where the texture is sampled, in pixels.
  SetUV(texture, {(visible.x + dx) / pw, (visible.y + dy) / ph, (visible.x + visible.w + dx) / pw,
                  (visible.y + visible.h + dy) / ph});
  float hx = 0;
  float hy = 0;
  FrameHandle(*frame, hx, hy);
  Image->SetSize(Pixels(visible.w), Pixels(visible.h));
  // x -10 with handle 15 cuts 10 pixels, so the handle becomes 5 and the drawn part stays where
  // the whole frame would put it.
  Image->SetHandle(hx - (visible.x - source.x), hy - (visible.y - source.y));
  return Image;
}

void TImageSheet::DrawSubImage(const TImageData& frame, float x, float y) {
  if (Image == nullptr) return;
  const PixelRect source = SourceRect(frame);
  const PixelRect visible = VisibleRect(frame);
  // A frame with nothing on the picture draws nothing.
  if (visible.w <= 0 || visible.h <= 0) return;
  float hx = 0;
  float hy = 0;
  FrameHandle(frame, hx, hy);
  platform::DrawSubImageRect(*Image, x, y, visible.w, visible.h, visible.x, visible.y, visible.w,
                             visible.h, hx - (visible.x - source.x), hy - (visible.y - source.y),
                             0);
}

platform::PixmapPtr TImageSheet::GetFramePixels(const ImageDataPtr& frame) {
  if (Image == nullptr || frame == nullptr) return nullptr;
  const platform::PixmapPtr picture = Image->FramePixmap(0);
  const PixelRect source = SourceRect(*frame);
  const PixelRect visible = VisibleRect(*frame);
  const int sx = Pixels(source.x);
  const int sy = Pixels(source.y);
  const int vx = Pixels(visible.x);
  const int vy = Pixels(visible.y);
  const int vw = Pixels(visible.w);
  const int vh = Pixels(visible.h);
  // A frame wholly on the picture is returned as a window into its pixels; any other gets a copy.
  if (vx == sx && vy == sy && vw == frame->Width && vh == frame->Height) {
    // Locked, so that a change made through the window reaches the texture.
    Image->Lock(0);
    return picture->Window(sx, sy, frame->Width, frame->Height);
  }
  // A new pixmap of the defined size, with the visible part pasted at its place in the frame: a
  // frame at x -10 pastes at 10.
  auto pixels = platform::CreatePixmap(frame->Width, frame->Height);
  if (vw > 0 && vh > 0) pixels->Paste(*picture->Window(vx, vy, vw, vh), vx - sx, vy - sy);
  return pixels;
}

platform::PixmapPtr TImageSheet::GetFramePixels(std::string_view name) {
  return GetFramePixels(GetFrame(name));
}

void TImageSheet::SetHandle(float x, float y) {
  OrigHandleX = x;
  OrigHandleY = y;
  // The frame bound last carries the old handle: bind it again.
  CurrentImage = nullptr;
}

void TImageSheet::SetMidHandle() { SetHandle(0.5f, 0.5f); }

void TImageSheet::SetReady() {
  if (Image != nullptr) platform::DrawImageRect(*Image, 0, 0, 0, 0, 0);
}

void TImageSheet::Clear() {
  // Frees the textures but keeps the frames and the picture.
  if (Image != nullptr) ClearFrames(*Image);
  CurrentImage = nullptr;
}

void TImageSheet::Remove() {
  if (Image != nullptr) ClearFrames(*Image);
  // Frames are emptied in place, so anyone holding one sees it cleared, with its size kept.
  for (const ImageDataPtr& frame : ImageIndex) {
    if (frame != nullptr) frame->Clear();
  }
  ImageSheetList().Remove(this);
  ImageIndex.clear();
  CurrentImage = nullptr;
  Image = nullptr;
}

void TImageSheet::ClearFrames(platform::Image& image) { image.ReleaseTextures(); }

ImageSheetPtr LoadImageSheet(const std::string& label, const platform::PixmapPtr& source,
                             int flags, int clean) {
  return TImageSheet::Load(label, source, flags, clean);
}

ImageSheetPtr LoadImageSheet(const std::string& label, const std::string& source, int flags,
                             int clean) {
  return TImageSheet::Load(label, source, flags, clean);
}

void CutFrames(TImageSheet& sheet, std::span<const SheetFrame> frames) {
  // A repeated name moves the earlier frame instead of adding one.
  for (const SheetFrame& f : frames) sheet.SetImage(f.name, f.x, f.y, f.w, f.h);
}

void ClearTransparentPixels(platform::Pixmap& pixmap) {
  for (int y = 0; y < pixmap.Height(); ++y) {
    std::uint8_t* pixel = pixmap.Row(y);
    for (int x = 0; x < pixmap.Width(); ++x, pixel += 4) {
      // Alpha is the fourth byte of each 4-byte pixel; a clear pixel's colour becomes 0, so (200,
      // 10, 10, 0) turns into (0, 0, 0, 0).
      if (pixel[3] == 0) pixel[0] = pixel[1] = pixel[2] = 0;
    }
  }
}

}  // namespace vexel
