/*
 * Implements the shared steps of the image entities: loading a picture of their own, taking a
 * sheet and its named frames, and finding the frame to draw. Draw runs a subclass's DrawMe only
 * when SetImageDrawState reports that drawing goes ahead, and DrawMe implementations read
 * ImageFrames through CurrentFrame or fall back to _Img.
 */
#include "engine/images/sprite_class.h"

#include <cmath>

#include "engine/images/image_draw_state.h"
#include "engine/platform/error.h"
#include "engine/platform/numbers.h"

namespace vexel {

void tSpriteClass::Draw() {
  if (SetImageDrawState(*this)) DrawMe();
}

void tSpriteClass::SetImageSheet(const ImageSheetPtr& sheet) {
  ImageSheet = sheet;
  ImageFrames.clear();
  // The sheet's frame is looked up by number 1, while ImageFrames is indexed from 0, so it lands
  // at element 0.
  if (sheet != nullptr && sheet->Frame(1) != nullptr) ImageFrames.push_back(sheet->Frame(1));
}

void tSpriteClass::SetFrames(const std::vector<std::string>& names) {
  if (ImageSheet == nullptr) throw Error(" [tSpriteClass.SetFrames] No image sheet.");
  TakeFrames(ImageSheet->GetFrames(names));
}

void tSpriteClass::SetFrames(const std::vector<ImageDataPtr>& frames) {
  if (ImageSheet == nullptr) throw Error(" [tSpriteClass.SetFrames] No image sheet.");
  TakeFrames(ImageSheet->GetFrames(frames));
}

void tSpriteClass::TakeFrames(std::vector<ImageDataPtr> frames) {
  ImageFrames = std::move(frames);
  // Example: 3 frames and _Frame 7.5 give 1.5; a negative frame number keeps its sign, so
  // CurrentFrame then finds nothing.
  _FrameCount = static_cast<int>(ImageFrames.size());
  // No frames leave the number alone rather than make it NaN.
  if (_FrameCount > 0) _Frame = std::fmod(_Frame, static_cast<float>(_FrameCount));
}

void tSpriteClass::LoadImg(const std::string& source, int cellWidth, int cellHeight, int first,
                           int count) {
  _Img = count != 0 ? platform::LoadAnimImage(source, cellWidth, cellHeight, first, count)
                    : platform::LoadImage(source);
  // A count of 0 (the whole picture) leaves a frame count of 0.
  _FrameCount = count;
  if (_Img == nullptr) throw Error(" Sprite Image -" + source + "- Can't be Loaded.");
}

ImageDataPtr tSpriteClass::CurrentFrame() const {
  if (ImageSheet == nullptr) return nullptr;
  const int index = Trunc(_Frame);
  if (index < 0 || index >= static_cast<int>(ImageFrames.size())) return nullptr;
  return ImageFrames[index];
}

void tSpriteClass::SetSprite(const tSpriteClass& source) {
  // Neither _Frame nor _FrameCount is copied here.
  _Img = source._Img;
  ImageSheet = source.ImageSheet;
  ImageFrames = source.ImageFrames;
}

}  // namespace vexel
