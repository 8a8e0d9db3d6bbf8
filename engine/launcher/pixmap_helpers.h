// Pixel work for the launcher's pictures and the game's start-up: shifting
// a pattern, pasting with alpha, tinting and a horizontal blur. Depends on
// the platform's pixmaps only. Any thread, on pixmaps no other thread uses
// at the same time.
#pragma once

#include <cstdint>

#include "engine/platform/pixmap.h"

namespace vexel {

// A new pixmap of p's size whose columns move right by n (n > 0) or left by
// -n, the columns pushed out wrapping round to the other edge.
platform::PixmapPtr ShiftPixmap(const platform::PixmapPtr& p, int n);

// Writes source into target with its top left at x, y, cut at target's
// edges. Without blend the pixels are copied; with blend only source pixels
// of alpha above 0 count, each channel becomes (target * (255 - a) +
// source * a) >> 8 and the alpha the larger of the two. Returns target.
platform::PixmapPtr PastePixmapBlend(const platform::PixmapPtr& source, int x, int y,
                                     const platform::PixmapPtr& target, bool blend);

// A new pixmap: every pixel takes the colour (0xRRGGBB) and keeps its alpha.
platform::PixmapPtr TintPixmap(const platform::PixmapPtr& p, std::uint32_t colour);

// A new pixmap 2n wider than p: p's visible pixels, moved right by n, each
// replaced by the average over the 2n + 1 pixels around it in its row (the
// colour over the visible ones only, the alpha summed and divided by
// 2n + 1); no visible neighbour gives 0.
platform::PixmapPtr BlurPixmap(const platform::PixmapPtr& p, int n);

}  // namespace vexel
