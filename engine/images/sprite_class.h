// tSpriteClass: the base of the image entities, which draw one frame of an
// image sheet (or of a picture of their own) at their draw position. Its
// Draw is skipped when hidden or when alpha times the alpha of the layer
// being drawn is exactly 0; otherwise SetImageDrawState sets alpha,
// colour, blend and transform and the type's own DrawMe finishes.
// Depends on engine/entity, engine/image_draw_state, engine/image_sheet
// and the platform's images. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/images/image_sheet.h"
#include "engine/platform/display/image.h"

namespace vexel {

class tSpriteClass : public tENTITY, public LiveCount<tSpriteClass> {
 public:
  // The picture drawn when there is no sheet (LoadImg).
  platform::ImagePtr _Img;
  ImageSheetPtr ImageSheet;
  // The animation frames; the sprite draws element int(_Frame).
  std::vector<ImageDataPtr> ImageFrames;

  void Draw() override;
  // The sheet, with its whole picture as the only frame. The frame number
  // and count stay as they are.
  virtual void SetImageSheet(const ImageSheetPtr& sheet);
  // The sheet's frames of those names as the animation, the frame count
  // theirs and the frame number brought into it (floating-point
  // remainder). Raises the sheet's GetFrames error for a missing name, and
  // vexel::Error " [tSpriteClass.SetFrames] No image sheet." without one.
  virtual void SetFrames(const std::vector<std::string>& names);
  virtual void SetFrames(const std::vector<ImageDataPtr>& frames);
  // The type's own last step of Draw.
  virtual void DrawMe() = 0;
  // Loads the picture from a file: count cells of cellWidth x cellHeight
  // from cell first, or the whole picture when count is 0; the frame count
  // becomes count. Raises " Sprite Image -<source>- Can't be Loaded." when
  // no picture results.
  virtual void LoadImg(const std::string& source, int cellWidth, int cellHeight, int first,
                       int count);

 protected:
  // The sheet frame the frame number points at; null when it points past
  // ImageFrames or there is no sheet.
  ImageDataPtr CurrentFrame() const;
  // Shares the picture, sheet and frames of the source.
  void SetSprite(const tSpriteClass& source);

 private:
  void TakeFrames(std::vector<ImageDataPtr> frames);
};

}  // namespace vexel
