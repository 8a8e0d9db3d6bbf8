/*
 * Builds a tile's own power-of-two picture from sheet frames, lays out the tiling for its
 * rectangle, and steps its texture scroll and wave effects. SetImageSheet and SetFrames fill _Img
 * before calling ToTile, because MakeTiling reads _Img's size; without that order the tiling would
 * be made for the old picture. Draw sets the texture position from texcoords before DrawMe, and
 * Fx_UpdateCustom moves texcoords between draws.
 */
#include "engine/images/tile_class.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/global_timer.h"
#include "engine/images/image_draw_state.h"
#include "engine/platform/error.h"
#include "engine/platform/numbers.h"

namespace vexel {

namespace {

// The picture's frame k: the pixels scaled to its size, not padded, so
// that the texture repeats without seams.
void FillFrame(platform::Image& image, int k, const platform::Pixmap& pixels) {
  const platform::PixmapPtr target = image.Lock(k);
  // A frame that cannot be locked is left as created, and Unlock runs only after a successful
  // Lock.
  if (target == nullptr) return;
  target->Paste(*pixels.Resize(target->Width(), target->Height()), 0, 0);
  image.Unlock(k);
}

platform::ImagePtr PowerOfTwoImage(const platform::Pixmap& first, int frames, int flags) {
  // Every frame of the new picture gets the size taken from the first frame given, so FillFrame
  // scales frames of other sizes to it.
  return platform::CreateImage(Vexel2D::Pow2Size(first.Width()),
                               Vexel2D::Pow2Size(first.Height()), frames, flags);
}

}  // namespace

void tTileClass::Draw() {
  if (!SetImageDrawState(*this)) return;
  Vexel2D::SetTexturePos(texcoords.u, texcoords.v);
  DrawMe();
}

void tTileClass::Fx_UpdateCustom(tTHING_FX& record) {
  if (record.a == FXSCROLL) {
    // b and c are the su and sv that Fx_ScrollTexture stored.
    texcoords.ToScroll(record.b, record.c, TGlobalTimer::DeltaTime);
  } else if (record.a == FXWAVE) {
    // The phase lives in the record, so that it carries on from frame to
    // frame.
    record.f = std::fmod(record.f + TGlobalTimer::DeltaTime * record.c, 1.0f);
    // Example: phase 0.9, speed 10 and DeltaTime 0.016 give 1.06, which is kept as 0.06.
    texcoords.ToWave(record.b, record.f);
  }
}

int tTileClass::SetImageSheet(const ImageSheetPtr& sheet) {
  ImageSheet = sheet;
  ImageFrames.clear();
  // Cleared first, so a sheet without frame pixels leaves no picture, and ToTile then makes an
  // empty tiling.
  _Img = nullptr;
  if (sheet != nullptr && sheet->Frame(1) != nullptr) {
    ImageFrames.push_back(sheet->Frame(1));
    const platform::PixmapPtr pixels = sheet->GetFramePixels(ImageFrames.front());
    if (pixels != nullptr) {
      _Img = PowerOfTwoImage(*pixels, 1, sheet->Image->Flags());
      FillFrame(*_Img, 0, *pixels);
    }
  }
  const float w = _Img != nullptr ? static_cast<float>(_Img->Width()) : 0;
  const float h = _Img != nullptr ? static_cast<float>(_Img->Height()) : 0;
  // Relative 0 with the picture's own size makes the rectangle exactly one tile of the
  // power-of-two size, not the source frame's size.
  ToTile(w, h, 0);
  return 0;
}

int tTileClass::SetFrames(const std::vector<std::string>& names) {
  if (ImageSheet == nullptr) throw Error(" [tTileClass.SetFrames] No image sheet.");
  ImageFrames = ImageSheet->GetFrames(names);
  _Img = nullptr;
  const int count = static_cast<int>(ImageFrames.size());
  for (int k = 0; k < count; ++k) {
    const platform::PixmapPtr pixels = ImageSheet->GetFramePixels(ImageFrames[k]);
    // A frame without pixels is skipped, and its slot in _Img stays as created; the picture is
    // made from the first frame that has pixels, with room for all count frames.
    if (pixels == nullptr) continue;
    if (_Img == nullptr) _Img = PowerOfTwoImage(*pixels, count, ImageSheet->Image->Flags());
    FillFrame(*_Img, k, *pixels);
  }
  const float w = _Img != nullptr ? static_cast<float>(_Img->Width()) : 0;
  const float h = _Img != nullptr ? static_cast<float>(_Img->Height()) : 0;
  ToTile(w, h, 0);
  _FrameCount = count;
  // No frames leave the number alone rather than make it NaN.
  if (count > 0) _Frame = std::fmod(_Frame, static_cast<float>(count));
  return 0;
}

int tTileClass::SetTile(const tTileClass& other) {
  _Img = other._Img;
  ImageSheet = other.ImageSheet;
  ImageFrames = other.ImageFrames;
  _TW = other._TW;
  _TH = other._TH;
  _TX = other._TX;
  _TY = other._TY;
  const std::size_t columns = other._Tiling.empty() ? 0 : other._Tiling.front().size();
  TilingGrid tiling(other._Tiling.size(), std::vector<int>(columns, 0));
  for (std::size_t row = 0; row < tiling.size(); ++row) {
    const std::vector<int>& source = other._Tiling[row];
    // Rows are cut or padded to the first row's width: rows of 3 and 2 cells give two rows of 3,
    // the second ending in 0.
    std::copy_n(source.begin(), std::min(columns, source.size()), tiling[row].begin());
  }
  _Tiling = std::move(tiling);
  return 0;
}

TileClassPtr tTileClass::ToTile(float w, float h, int relative) {
  int columns = 0;
  int rows = 0;
  // The counts are dropped here; VexelTile's override uses them to size its grid.
  MakeTiling(w, h, relative, columns, rows);
  return std::static_pointer_cast<tTileClass>(Self());
}

void tTileClass::MakeTiling(float w, float h, int relative, int& columns, int& rows) {
  const float iw = _Img != nullptr ? static_cast<float>(_Img->Width()) : 0;
  const float ih = _Img != nullptr ? static_cast<float>(_Img->Height()) : 0;
  _TW = relative != 0 ? w * iw : w;
  _TH = relative != 0 ? h * ih : h;
  _TX = 0;
  _TY = 0;
  _Tiling.clear();
  columns = 0;
  rows = 0;
  // Without a picture there is no tile size to count by.
  if (iw <= 0 || ih <= 0) return;
  // Example: picture 64 x 64, w 150, h 64, relative 0: 150/64 = 2.34375 gives _TX 22 and 3
  // columns; 64/64 = 1 gives _TY 0, no partial row and 1 row, so the tiling is [[0, 0, 1]].
  _TX = iw * std::fmod(_TW / iw, 1.0f);
  _TY = ih * std::fmod(_TH / ih, 1.0f);
  const bool partial_column = _TX > 0 && _TX < iw;
  const bool partial_row = _TY > 0 && _TY < ih;
  // Negative sizes give a negative remainder, so no partial flags are set, and the max turns the
  // count into zero columns or rows.
  columns = std::max(0, Trunc(std::ceil(_TW / iw)));
  rows = std::max(0, Trunc(std::ceil(_TH / ih)));
  _Tiling.assign(rows, std::vector<int>(columns, 0));
  for (int row = 0; row < rows; ++row) {
    if (partial_column && columns > 0) _Tiling[row][columns - 1] |= 1;
    if (partial_row && row == rows - 1) {
      for (int& cell : _Tiling[row]) cell |= 2;
    }
  }
}

int tTileClass::ImageFrame() const {
  if (_Img == nullptr) return -1;
  const int frame = Trunc(_Frame);
  return frame >= 0 && frame < _Img->FrameCount() ? frame : -1;
}

FxPtr tTileClass::Fx_ScrollTexture(float su, float sv, int duration, int delay) {
  auto record = std::make_shared<tTHING_FX>();
  record->a = FXSCROLL;
  record->b = su;
  record->c = sv;
  // The kind goes in a and the parameters in b and c, which Fx_UpdateCustom reads back each frame.
  return Begin(record, "CUSTOM", duration, delay);
}

FxPtr tTileClass::Fx_WaveTexture(float amplitude, float speed, int duration, int delay) {
  auto record = std::make_shared<tTHING_FX>();
  record->a = FXWAVE;
  record->b = amplitude;
  record->c = speed;
  return Begin(record, "CUSTOM", duration, delay);
}

}  // namespace vexel
