// TImageSheet: one loaded picture (one texture of the drawing layer) with
// named rectangular frames cut from it. Sprites, tiles and fonts draw
// frames of sheets; the launcher takes a frame's pixels for its window.
// Every sheet belongs to ImageSheetList until Remove, so that all textures
// can be dropped before a display closes and made again once the next one
// is open (installed as Vexel2D's texture steps when the first sheet is
// made).
//
// A frame's place is kept as texture coordinates in the power-of-two
// texture; its rectangle in picture pixels is computed back from them. A
// rectangle that reaches past the picture keeps its size, but only the
// part on the picture is drawn or copied: the rest reads as transparent.
//
// Errors (vexel::Error, not caught by the engine):
//   " [<label>:TImageSheet.Load] Image <source> can't be loaded."
//   " [<label>:TImageSheet.SetImage] Image Not loaded."
//   " [<label>:TImageSheet.GetFrames] Frame <name> Not found."
// Depends on engine/image_data, engine/ordered_list, engine/vexel2d, the
// resource loader (packed images) and the platform's images, pixmaps and
// drawing state. Main thread only, on the thread that owns the display.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/images/image_data.h"
#include "engine/scene/live_count.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/display/image.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"

namespace vexel {

class TImageSheet;
using ImageSheetPtr = std::shared_ptr<TImageSheet>;

// Every sheet that is not removed, in creation order.
OrderedList<TImageSheet>& ImageSheetList();

// A rectangle in picture pixels.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class TImageSheet : public Object, public LiveCount<TImageSheet> {
 public:
  // The label passed to Load, unchanged.
  std::string Label;
  platform::ImagePtr Image;
  // The frames; element 0 is the whole picture. Fonts size it themselves
  // and fill it with SetData, so it may hold null slots.
  std::vector<ImageDataPtr> ImageIndex;
  int FullWidth = 0;
  int FullHeight = 0;
  int Pow2Width = 0;
  int Pow2Height = 0;
  // The default handle, as fractions of a frame's size.
  float OrigHandleX = 0;
  float OrigHandleY = 0;
  // The frame UseImage bound last; null after Clear and Remove.
  ImageDataPtr CurrentImage;

  // An empty sheet, appended to ImageSheetList.
  static ImageSheetPtr New();
  // A sheet of the picture made from the pixmap with the image flags (-1:
  // the default flags), or of the packed resource at the path (which
  // raises the loader's own error when the resource is missing). clean
  // non-zero clears the colour of fully transparent pixels first. Frame 1
  // is the whole picture, named after the label. Raises the Load error
  // when no picture results.
  static ImageSheetPtr Load(const std::string& label, const platform::PixmapPtr& source,
                            int flags, int clean);
  static ImageSheetPtr Load(const std::string& label, const std::string& source, int flags,
                            int clean);

  // Defines the frame of that name (trimmed, upper-cased) at x, y, w x h,
  // or redefines the one there is, in place. handle is empty (the sheet's
  // handle) or the frame's own, as fractions of w and h. Raises the
  // SetImage error when the sheet has no picture.
  ImageDataPtr SetImage(std::string_view name, int x, int y, int w, int h,
                        const std::vector<float>& handle = {});
  // Puts a new unnamed frame at the 0-based index of ImageIndex, which is
  // not grown. 1 when placed; 0 when the index lies outside ImageIndex.
  int SetData(int index, int x, int y, int w, int h, const std::vector<float>& handle = {});
  // The first frame of that name in index order; null when none.
  ImageDataPtr GetFrame(std::string_view name) const;
  // Its 1-based position; 0 when none.
  int GetFrameNum(std::string_view name) const;
  // The frames of the names in their order. Raises the GetFrames error,
  // with the name as given, for the first name no frame has.
  std::vector<ImageDataPtr> GetFrames(const std::vector<std::string>& names) const;
  // Frames given already are handed back as they are.
  std::vector<ImageDataPtr> GetFrames(const std::vector<ImageDataPtr>& frames) const;
  // Frame i counted from 1 (the whole picture); null outside 1 to the
  // frame count.
  ImageDataPtr Frame(int i) const;

  // Binds the frame to the picture's texture (its coordinates, moved by
  // dx, dy texels) and gives the picture the frame's drawn size and handle.
  // Binding the frame already bound does nothing. Returns the picture;
  // null when the sheet has none.
  const platform::ImagePtr& UseImage(const ImageDataPtr& frame, float dx, float dy);
  // Draws the frame at x, y around its handle with the drawing layer's
  // current colour, alpha, blend and transform.
  void DrawSubImage(const TImageData& frame, float x, float y);
  // The frame's pixels, Width x Height. A frame wholly on the picture gives
  // a window that shares the picture's pixels (writes show in the sheet,
  // and on screen from the next draw); a frame that reaches past it gives
  // a copy with the outside transparent. Null for a name no frame has, or
  // when the sheet has no picture.
  platform::PixmapPtr GetFramePixels(const ImageDataPtr& frame);
  platform::PixmapPtr GetFramePixels(std::string_view name);

  // The default handle; the next UseImage binds its frame again, so that
  // the new handle is used.
  void SetHandle(float x, float y);
  void SetMidHandle();
  // Uploads the picture's texture now rather than at its first draw.
  void SetReady();
  // Releases the textures; pixels and frames stay, and the next draw
  // uploads again.
  void Clear();
  // Releases the sheet: textures, frames and picture, and its place in
  // ImageSheetList. Removing twice is harmless.
  void Remove();

  // The frame's rectangle in picture pixels, cut at the right and bottom
  // edge as its coordinates are.
  PixelRect SourceRect(const TImageData& frame) const;
  // The part of the frame that lies on the picture; empty (w or h 0) when
  // none does.
  PixelRect VisibleRect(const TImageData& frame) const;
  // The frame's handle in pixels from its top left.
  void FrameHandle(const TImageData& frame, float& x, float& y) const;

  // Releases every texture of the image; it uploads again from its pixels
  // at the next draw.
  static void ClearFrames(platform::Image& image);
  // Clear on every sheet, and the same for every private picture of a
  // scene object (tiles).
  static void ClearAll();
  // SetReady on every sheet, and on every private picture of a scene
  // object.
  static void SetReadyAll();

 private:
  static ImageSheetPtr FromImage(const std::string& label, const platform::ImagePtr& image,
                                 const std::string& source, int clean);
  std::array<float, 4> TextureRect(int x, int y, int w, int h) const;
  void Place(TImageData& frame, int x, int y, int w, int h, const std::vector<float>& handle) const;
};

// TImageSheet::Load; the form the game and the engine use.
ImageSheetPtr LoadImageSheet(const std::string& label, const platform::PixmapPtr& source,
                             int flags, int clean);
ImageSheetPtr LoadImageSheet(const std::string& label, const std::string& source, int flags,
                             int clean);

// One named frame of a sheet's layout, as the game's frame tables list them.
struct SheetFrame {
  const char* name;
  int x, y, w, h;
};

// Cuts every frame of the table into the sheet with SetImage, in order, so
// that a name listed twice ends with its last rectangle.
void CutFrames(TImageSheet& sheet, std::span<const SheetFrame> frames);

// Sets red, green and blue to 0 in every pixel whose alpha is 0, so that
// filtering does not bleed hidden colour into the picture's edges.
void ClearTransparentPixels(platform::Pixmap& pixmap);

}  // namespace vexel
