// Tiled and deformed images, drawn as free quads through the chosen set.
#include <algorithm>

#include "engine/drawing/vexel2d.h"

namespace vexel {

namespace {

// All-zero corner offsets, handed out for cells a grid lacks, so a short or empty deform grid
// draws those tiles unmoved.
const DeformCell kUnmoved{};

// Returns the stored cell, or kUnmoved when row or column is out of range; kUnmoved is static, so
// the reference stays valid.
const DeformCell& CellOf(const DeformGrid& grid, std::size_t row, std::size_t column) {
  if (row >= grid.size() || column >= grid[row].size()) return kUnmoved;
  return grid[row][column];
}

}  // namespace

// The quad is w by h, centred on the draw point, and its texture coordinates span w / iw by h / ih
// image sizes from TexturePos. For example, w 256 and iw 64 give a span of 4, so four image widths
// fit across.
void Vexel2D::DrawImageTile(platform::Image& image, float x, float y, float w, float h,
                            int frame) {
  Validate(image.Frame(frame));
  const float iw = static_cast<float>(image.Width());
  const float ih = static_cast<float>(image.Height());
  // An empty picture has no texture scale to repeat by.
  if (iw <= 0 || ih <= 0) return;
  PolyQuad = VertexCoords(-w * 0.5f, -h * 0.5f, w, h);
  const float l = TexturePosU, t = TexturePosV;
  DrawQuadBegin();
  // The draw point is shifted by the origin copied into DrawTransform.
  DrawQuad(l, t, l + w / iw, t + h / ih, x + DrawTransform.x, y + DrawTransform.y);
  DrawQuadEnd();
}

// Draws a grid of image-sized tiles, each built from PolyBase plus its deform cell. The column
// count comes from the first tiling row. Flag bit 1 cuts a tile to partial_width and bit 2 cuts it
// to partial_height. The pen advances along the transform's axes, so the grid turns and scales as
// a whole.
void Vexel2D::DrawPolyImageTile(platform::Image& image, float x, float y, float w, float h,
                                const DeformGrid& deform, const TilingGrid& tiling,
                                float partial_width, float partial_height, int frame) {
  Validate(image.Frame(frame));
  if (tiling.empty()) return;
  const std::size_t columns = tiling.front().size();
  const float iw = static_cast<float>(image.Width());
  const float ih = static_cast<float>(image.Height());
  if (iw <= 0 || ih <= 0) return;
  // Subtracted from every x corner (even k) and y corner (odd k) of each tile.
  const float shift[2] = {w * 0.5f - image.HandleX(), h * 0.5f - image.HandleY()};
  const float du = partial_width / iw, dv = partial_height / ih;
  // The amount to pull the right edge in: iw 64 with partial_width 20 gives cut_x 44 and du
  // 0.3125. A partial width at or above iw cuts nothing.
  const float cut_x = iw - std::min(iw, partial_width);
  const float cut_y = ih - std::min(ih, partial_height);
  const TransformCopy& m = DrawTransform;
  float pen_x = x + m.x, pen_y = y + m.y;
  DrawQuadBegin();
  for (std::size_t row = 0; row < tiling.size(); ++row) {
    for (std::size_t column = 0; column < columns; ++column) {
      const DeformCell& cell = CellOf(deform, row, column);
      for (int k = 0; k < 8; ++k) PolyQuad[k] = PolyBase[k] + cell[k] - shift[k % 2];
      const float l = TexturePosU, t = TexturePosV;
      float r = l + 1, b = t + 1;
      // Rows shorter than the first row treat the missing columns as flag 0, a whole tile.
      const int flags = column < tiling[row].size() ? tiling[row][column] : 0;
      if ((flags & 1) != 0) {
        // Indices 2 and 4 are the x of the top-right and bottom-right corners, in the VertexCoords
        // order.
        PolyQuad[2] -= cut_x, PolyQuad[4] -= cut_x;
        r = TexturePosU + du;
      }
      if ((flags & 2) != 0) {
        // Indices 5 and 7 are the y of the bottom-right and bottom-left corners.
        PolyQuad[5] -= cut_y, PolyQuad[7] -= cut_y;
        b = TexturePosV + dv;
      }
      DrawQuad(l, t, r, b, pen_x, pen_y);
      // Moves one image width along the transformed x axis (ix, jx).
      pen_x += iw * m.ix, pen_y += iw * m.jx;
    }
    const float across = static_cast<float>(columns) * iw;
    // Undoes the row's travel and steps one image height along the y axis. With 3 columns of width
    // 64, the row moved 192 along x, and that distance is taken back here.
    pen_x += ih * m.iy - across * m.ix;
    pen_y += ih * m.jy - across * m.jx;
  }
  DrawQuadEnd();
}

// Splits the frame's UV rectangle and the image into rows by columns cells, each offset by its
// grid cell. An image of 128 by 64 with 2 rows and 4 columns gives 32 by 32 cells, each covering a
// quarter of the UV width.
void Vexel2D::DrawPolyImageGrid(platform::Image& image, float x, float y, const DeformGrid& grid,
                                int frame) {
  platform::TextureFrame* texture = image.Frame(frame);
  Validate(texture);
  const TextureRect uv = GetUV(texture);
  // An empty grid draws nothing. The column count comes from the first row, and shorter rows get
  // unmoved cells through CellOf.
  if (grid.empty() || grid.front().empty()) return;
  const std::size_t rows = grid.size(), columns = grid.front().size();
  const float cw = static_cast<float>(image.Width()) / static_cast<float>(columns);
  const float ch = static_cast<float>(image.Height()) / static_cast<float>(rows);
  const float du = (uv[2] - uv[0]) / static_cast<float>(columns);
  const float dv = (uv[3] - uv[1]) / static_cast<float>(rows);
  const float px = x + DrawTransform.x, py = y + DrawTransform.y;
  DrawQuadBegin();
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      const DeformCell& cell = CellOf(grid, i, j);
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      PolyQuad = VertexCoords(fj * cw - image.HandleX(), fi * ch - image.HandleY(), cw, ch);
      for (int k = 0; k < 8; ++k) PolyQuad[k] += cell[k];
      DrawQuad(uv[0] + fj * du, uv[1] + fi * dv, uv[0] + (fj + 1) * du, uv[1] + (fi + 1) * dv,
               px, py);
    }
  }
  DrawQuadEnd();
}

}  // namespace vexel
