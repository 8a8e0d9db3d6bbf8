// Images: pictures of one or more frames, each kept as a pixmap and turned
// into a texture of the open display when first drawn. Textures are powers
// of two with the picture at the top left (the edge pixels repeated into
// the padding, so filtering at the picture's edge stays clean). Because the
// pixmaps are kept, a closed and reopened display, on either back end,
// remakes every texture on demand. A texture the software device draws
// from holds the same pixels in memory, so once drawn a frame whose pixmap
// nobody else holds lets it go and reads it back from the texture when it
// is asked for again: a picture is then kept once, not twice.
// Depends on pixmaps, PNG and the display. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/display/image_flags.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/display/texture_frame.h"

namespace vexel::platform {

class Image : public Object {
 public:
  // Every pixmap is one frame; they share one size, the first one's.
  Image(std::vector<PixmapPtr> pixmaps, int flags);

  // The drawn size and handle. The engine moves them to the frame of a
  // sheet it is about to draw; the pixmaps keep their own size.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) { width_ = width, height_ = height; }
  float HandleX() const { return handle_x_; }
  float HandleY() const { return handle_y_; }
  void SetHandle(float x, float y) { handle_x_ = x, handle_y_ = y; }
  int Flags() const { return flags_; }

  int FrameCount() const { return static_cast<int>(pixmaps_.size()); }
  // The frame's pixmap; null outside 0..FrameCount()-1.
  PixmapPtr FramePixmap(int frame) const;
  // Sides of the frames' textures: the powers of two that hold the pixmaps.
  int TextureWidth() const;
  int TextureHeight() const;

  // The frame's texture on the open display, made now if it has none there
  // yet. Null when no display is open or the index is out of range.
  TextureFrame* Frame(int frame);
  // The frame's pixmap, to change; the texture is made again at the next
  // draw. Null outside the frames.
  PixmapPtr Lock(int frame);
  // Nothing to do: changes are picked up at the next draw.
  void Unlock(int) {}
  // Drops every texture (the pixmaps stay); the next draw uploads again.
  void ReleaseTextures();

 private:
  struct Shape {
    int width, height;
    bool has_alpha;
  };
  // The frame's pixmap, read back from its texture if it was let go.
  const PixmapPtr& Pixels(int frame) const;
  // Lets the frame's pixmap go when its texture keeps the pixels and no
  // one else can reach them.
  void LetGo(int frame);

  // A frame's pixmap is null while its texture holds it alone.
  mutable std::vector<PixmapPtr> pixmaps_;
  std::vector<Shape> shapes_;
  std::vector<std::unique_ptr<TextureFrame>> frames_;
  std::vector<bool> stale_;
  // Frames whose pixmap was asked for since their texture was made: kept
  // until the next one, so a pixmap read often is not read back each time.
  mutable std::vector<bool> asked_;
  int width_ = 0;
  int height_ = 0;
  float handle_x_ = 0;
  float handle_y_ = 0;
  int flags_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

// flags -1 take the default image flags. A new image is mid-handled when
// automatic mid-handles are on. Loads give null when there is no picture.
ImagePtr LoadImage(const PixmapPtr& pixmap, int flags = -1);
ImagePtr LoadImage(const std::string& path, int flags = -1);
// count cells of cell_width x cell_height, from cell first, read left to
// right and top to bottom. Null when the cells do not fit the picture.
ImagePtr LoadAnimImage(const PixmapPtr& pixmap, int cell_width, int cell_height, int first,
                       int count, int flags = -1);
ImagePtr LoadAnimImage(const std::string& path, int cell_width, int cell_height, int first,
                       int count, int flags = -1);
// An image of cleared frames, for the caller to fill through Lock.
ImagePtr CreateImage(int width, int height, int frames = 1, int flags = -1);

void AutoMidHandle(bool on);
bool AutoMidHandleEnabled();
// Starts at filtered and mipmapped (6).
void SetDefaultImageFlags(int flags);
int DefaultImageFlags();

// The smallest power of two not below n; 1 for n up to 1.
int PowerOfTwoAtLeast(int n);

}  // namespace vexel::platform
