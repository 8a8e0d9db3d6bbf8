// TFontImage: a bitmap font. The engine cuts one frame per character code
// from an image of glyph cells, keeps each glyph's used columns, and lays
// text out glyph by glyph as textured quads (engine/drawing/textured_poly.h), with
// alignment, shadow, box, underline, strike-through, italic slant and tint
// (engine/drawing/text_tint.h). A deformation grid can move every glyph's corners;
// text can also be rendered into a pixmap for the launcher window.
//
// Two layouts: a font cut by a character-set text (the i-th character in
// the i-th cell, read left to right and top to bottom), or a 16 x 16 grid
// by code. A grid font loaded with flag 0x100 is a two-half font: its image
// holds two sets of 128 glyphs for the codes 32 to 159, one of which is
// active at a time. Text is single-byte Latin-1.
//
// Text may come from outside (player names from the score database and
// the score service): a character with no glyph advances by half the
// width of the font's X (nothing when the font has no X either), and
// characters past a deformation grid's rows or columns draw unmoved.
//
// Depends on engine/image_sheet, engine/deform_fx, engine/packed_image,
// engine/textured_poly, engine/text_tint and engine/platform (drawing
// state, pixmaps, numbers). Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/deform_fx.h"
#include "engine/images/image_sheet.h"
#include "engine/scene/live_count.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"
#include "engine/drawing/vexel2d.h"

namespace vexel {

class TFontImage;
using FontPtr = std::shared_ptr<TFontImage>;

// Drawing flags of Draw, DrawAll and GetTextWidth.
enum FontFlags : int {
  kFontCentre = 0x01,
  kFontRight = 0x04,  // ignored with kFontCentre
  kFontShadow = 0x08,
  kFontStrike = 0x10,
  kFontUnderline = 0x20,
  kFontItalic = 0x40,
  kFontTint = 0x80,
  kFontBox = 0x100,
};

// The load flag that makes a grid font a two-half font.
inline constexpr int kFontHalfSet = 0x100;

class TFontImage : public Object,
                   public std::enable_shared_from_this<TFontImage>,
                   public LiveCount<TFontImage> {
 public:
  // Advance widths to snap to, ascending; empty: proportional spacing.
  std::vector<int> FixedWidth;
  // "FONTSHEET", 256 frame slots, empty where a cell held no glyph.
  ImageSheetPtr ImageSheet;
  // Height of every glyph quad in pixels.
  float _Height = 0;
  // 256 for a two-half font, else 0.
  int _HalfSet = 0;
  // The active half of a two-half font, 0 or 1.
  int _ActiveSet = 0;
  // Per half, the underline's distance from the top of the line.
  std::array<float, 2> _UnderOffset{0, 0};
  int _StrikeRed = 0, _StrikeGreen = 0, _StrikeBlue = 0;
  int _BoxRed = 0, _BoxGreen = 0, _BoxBlue = 0;
  // Multiplied with the current alpha.
  float _BoxAlpha = 0.4f;
  int _ShadowRed = 0, _ShadowGreen = 0, _ShadowBlue = 0;
  float _ShadowAlpha = 0.4f;
  // Pixels down and right.
  int _ShadowShift = 1;

  // An empty font: no sheet, no glyphs.
  static FontPtr New();

  // Loads the font from the packed picture at the path, or from the
  // pixmap, and cuts its glyphs (ScanCoords): by the character set with
  // cells of cellWidth x cellHeight, or, with an empty character set, as
  // a 16 x 16 grid (flags 0x100: a two-half font). flags are also the
  // sheet's image flags. A pixmap without alpha is taken as a grey image
  // (ProcessMonoPixmap, on a copy). Returns this font. Raises the
  // loader's error for a missing path and the sheet's load error, label
  // "FONTSHEET", when no picture can be made.
  FontPtr Load(const std::string& source, int flags, const std::string& charset, int cellWidth,
               int cellHeight);
  FontPtr Load(const platform::PixmapPtr& source, int flags, const std::string& charset,
               int cellWidth, int cellHeight);
  // A font given as the source is returned as it is, without loading.
  FontPtr Load(const FontPtr& source, int flags, const std::string& charset, int cellWidth,
               int cellHeight);
  // Removes the sheet (its textures and frames). Harmless twice.
  int Remove();

  // Sorts the widths ascending in place (the caller's array too) and
  // keeps them.
  void SetFixedWidth(std::vector<int>& widths);
  // The first fixed width not below w; w itself when there is none.
  int GetFixedWidth(int w) const;
  // Two-half font: 1 selects the first half, 2 the second. A full font
  // stays on 0.
  void SetCharset(int n);
  void SetStrikeRGB(int r, int g, int b);
  void SetBoxRGBA(int r, int g, int b, float alpha);
  void SetShadowRGBA(int r, int g, int b, float alpha);
  void SetShadowDistance(int n);

  // The width in pixels of the text as one line, at the drawing layer's
  // x scale, truncated. The italic flag does not widen it; an empty text
  // measures 0.
  int GetTextWidth(const std::string& text, int flags, const DEFORM_FX& deform);
  // Draws the text, lines cut at carriage returns, lineSpace pixels
  // apart from y on (empty lines take no space but keep their number for
  // the grid's rows). (x, y) is the middle of the first line's height;
  // alignment and decoration follow flags. Uses the drawing layer's
  // colour, alpha, origin, rotation and scale.
  int Draw(int lineSpace, const std::string& text, float x, float y, int flags,
           const DEFORM_FX& deform);
  // Draws one line of the given width with its middle at (x, y): the
  // parts of box (0x100), glyphs, underline (0x20) and strike (0x10) that
  // both flags and parts ask for.
  int DrawAll(int line, const DEFORM_FX& deform, const std::string& text, float x, float y,
              int width, int flags, int parts);
  // Lays out one line from (x, y), its glyphs' top left, and with draw 1
  // draws it, each glyph moved by cells[line][its index]; slant shifts the
  // glyphs' bottom edges left. Returns the width, truncated, at the
  // drawing layer's x scale.
  int DrawMe(int line, const DeformGrid& cells, const std::string& text, float x, float y,
             int slant, int draw);
  // The line rendered into a new RGBA pixmap _Height tall: glyph pixels
  // copied as they are onto transparent white, gap pixels between glyphs.
  platform::PixmapPtr GrabMe(int gap, const std::string& text);
  // GrabMe, resized (bilinear) to int(width * sx) x int(height * sy)
  // unless both scales are exactly 1.
  platform::PixmapPtr GetTextPixels(int gap, const std::string& text, float sx, float sy);

  // Turns a grey picture into white glyphs: a grey pixel other than black
  // keeps its level as alpha, every other pixel becomes transparent.
  // Returns the same pixmap.
  static platform::PixmapPtr ProcessMonoPixmap(const platform::PixmapPtr& pixmap);
  // Cuts the glyph frames from the sheet's picture (see Load).
  int ScanCoords(const std::string& charset, int cellWidth, int cellHeight);

 private:
  // The frame slot of the character, -1 when the font has none for it.
  int Slot(unsigned char c) const;
  // The glyph of the character; null when it has none.
  ImageDataPtr Glyph(unsigned char c) const;
  // The glyph in a frame slot; null for an empty slot or one outside the
  // sheet.
  ImageDataPtr SlotGlyph(int slot) const;
  // Advance of a character without a glyph: half the fixed width of the
  // X of the active set (or of slot 88), 0 when that glyph is missing too.
  float MissingAdvance(unsigned char c) const;
  // Half the fixed width of the glyph in the slot, 0 when it is empty.
  float HalfAdvance(int slot) const;
  int Slant(int flags) const;
  float UnderOffset() const;
};

// Module forms that forward to one font.
void SetFontCharset(const FontPtr& font, int n);
// colour 0xRRGGBB.
void SetFontStrikeColor(const FontPtr& font, unsigned colour);
// colour 0xRRGGBBAA, the alpha byte as a fraction of 255.
void SetFontBoxColor(const FontPtr& font, unsigned colour);
void SetFontShadowColor(const FontPtr& font, unsigned colour);
void SetFontShadowDistance(const FontPtr& font, int n);

// The used columns of the cell at (x, y), w x h: [x + first, y, width, h]
// for the first and last columns holding a pixel whose alpha is not 0;
// empty when there is none. Negative x or y count as 0; pixels outside
// the pixmap read as transparent.
std::vector<int> FindGlyphBounds(const platform::Pixmap& pixmap, int x, int y, int w, int h);

}  // namespace vexel
