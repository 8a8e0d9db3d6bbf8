// tTileClass: the base of the tiled image entities, which fill a rectangle
// of any size with a picture repeated in both directions, its texture
// scrolled or swayed by their effects. A tile copies its sheet frames,
// scaled to power-of-two sizes, into a picture of its own, so that the back
// end can repeat the texture; the sheets' ClearAll and SetReadyAll find it
// through PrivateImageHolder. Its draw path is the sprites' one with the
// texture position set from texcoords before the type's own DrawMe.
// Depends on engine/entity, engine/image_sheet, engine/texture_fx,
// engine/private_image, engine/image_draw_state, engine/global_timer,
// engine/vexel2d and the platform's images. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/images/image_sheet.h"
#include "engine/platform/display/image.h"
#include "engine/images/private_image.h"
#include "engine/effects/texture_fx.h"
#include "engine/drawing/vexel2d.h"

namespace vexel {

class tTileClass;
using TileClassPtr = std::shared_ptr<tTileClass>;

class tTileClass : public tENTITY, public PrivateImageHolder, public LiveCount<tTileClass> {
 public:
  // CUSTOM effect kinds of the tiles.
  static constexpr float FXSCROLL = 1;
  static constexpr float FXWAVE = 2;

  // The tile's own picture: one frame per animation frame, each a source
  // frame scaled to the first one's power-of-two size. Shared by SetTile.
  platform::ImagePtr _Img;
  ImageSheetPtr ImageSheet;
  std::vector<ImageDataPtr> ImageFrames;
  // The filled rectangle in pixels.
  float _TW = 0;
  float _TH = 0;
  // Width of the partial last column and height of the partial last row;
  // 0 when the rectangle holds whole tiles.
  float _TX = 0;
  float _TY = 0;
  // [row][column]: bit 0 on the partial last column, bit 1 on the partial
  // last row.
  TilingGrid _Tiling;
  // The texture position that scrolling and waving move.
  TEXTURE_FX texcoords;

  platform::Image* PrivateImage() override { return _Img.get(); }

  void Draw() override;
  // Scrolls and waves the texture; other kinds are left alone.
  void Fx_UpdateCustom(tTHING_FX& record) override;

  // The sheet's whole picture (frame 1) as the one tile picture, and the
  // rectangle one tile of it. A sheet without a picture leaves the tile
  // without one (and drawing nothing). Returns 0.
  virtual int SetImageSheet(const ImageSheetPtr& sheet);
  // The sheet's frames of those names as the animation, each scaled to
  // the power-of-two size of the first; the rectangle becomes one tile, the
  // frame count theirs and the frame number is brought into it
  // (floating-point remainder). Raises the sheet's GetFrames error for a
  // missing name, and vexel::Error " [tTileClass.SetFrames] No image
  // sheet." without a sheet. Returns 0.
  virtual int SetFrames(const std::vector<std::string>& names);
  // Shares the other's picture, sheet and frames and copies its rectangle
  // and tiling (every row as long as its first, missing cells 0); the
  // texture position and any grid stay this tile's own. Returns 0.
  virtual int SetTile(const tTileClass& other);
  // The rectangle: w x h pixels, or, with relative non-zero, w x h tiles;
  // the tiling is made again for it. Without a picture the tiling is empty.
  // Returns the tile.
  virtual TileClassPtr ToTile(float w, float h, int relative);
  virtual void DrawMe() = 0;

  // Moves the texture position su, sv texture widths per second.
  FxPtr Fx_ScrollTexture(float su, float sv, int duration, int delay);
  // Sways the texture sideways: u = amplitude x cos(360 x phase), the phase
  // advancing speed turns a second.
  FxPtr Fx_WaveTexture(float amplitude, float speed, int duration, int delay);

 protected:
  // ToTile's work; columns and rows of the new tiling.
  void MakeTiling(float w, float h, int relative, int& columns, int& rows);
  // The frame number as an index of _Img; -1 when it points past its frames
  // or there is no picture.
  int ImageFrame() const;
};

}  // namespace vexel
