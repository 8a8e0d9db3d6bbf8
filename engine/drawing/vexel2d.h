// Vexel2D: the engine's chief type. It holds the stall guard: a 60 Hz
// timer whose ticks, counted by TGlobalTimer, let the engine clock leave out
// a stretch in which the main thread kept polling for events but did not
// read the clock (16 ticks or more between two reads). It opens the game
// display and picks the back end's drawing set (engine/drawing/vexel2d_driver.h),
// keeps the engine's copy of the drawing transform, and draws tiled and
// deformed images through that set.
// Depends on engine/global_timer, engine/graphics_mode, engine/trig_tables,
// engine/vexel2d_driver and engine/platform (display, drawing, images,
// events, hooks, timers). Main thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/effects/deform_fx.h"
#include "engine/platform/event.h"
#include "engine/platform/display/image.h"
#include "engine/drawing/vexel2d_driver.h"

namespace vexel {

// [row][column] of tile flags: bit 0 the last, partial column, bit 1 the
// last, partial row.
using TilingGrid = std::vector<std::vector<int>>;
// [row][column] of corner offsets.
using DeformGrid = std::vector<std::vector<DeformCell>>;

class Vexel2D {
 public:
  // Last index of the sine and cosine tables, and entries per degree.
  static constexpr int ANGLEMAX = 3600;
  static constexpr float ANGLE = 10.0f;

  // Textures held outside the drawing layer's images (those of the image
  // sheets and tiles) are dropped before a display closes and made again
  // once the new one is open. The module that holds them installs both
  // steps; unset steps are skipped.
  static inline void (*ReleaseTextures)() = nullptr;
  static inline void (*RebuildTextures)() = nullptr;

  // UseCustomPoly of the chosen set.
  static void EnableCustomPoly(platform::Image* image);
  // The smallest power of two not below n; 1 for n up to 1.
  static int Pow2Size(int n);
  // Selects the back end GraphicsDriverName names for the next display
  // (flags 2) and copies its drawing set into the engine's pointers. The
  // first call of the run also sets the default image flags to 6, turns
  // automatic mid-handles on and fills the sine and cosine tables.
  static void InitDriver();
  // Opens (or reopens) the game display: textures released, the open
  // display closed, InitDriver, the display opened (a window when
  // WindowedMode is set, else full screen at depth), the window's icon set,
  // one clock read, blend 2, textures rebuilt, blend 3. Scene objects,
  // layers, sounds and loaded resources survive. Throws the drawing
  // layer's "Graphics could not be opened" error when no display can be
  // made; CurrentDisplay is then null.
  static void Graphics(int width, int height, int depth, int hertz, int flags);
  // The drawing layer's rotation becomes the angle wrapped into 0..360 and
  // its scales these, with the matrix built from the engine's tables:
  // ix = c sx, iy = -s sy, jx = s sx, jy = c sy.
  static void SetTransform(float angle, float scale_x, float scale_y);
  // Takes the drawing layer's origin and matrix into DrawTransform.
  static void UseTransform();
  // Corners (x, y), (x + w, y), (x + w, y + h), (x, y + h).
  static QuadCorners VertexCoords(float x, float y, float w, float h);
  static void SetTexturePos(float u, float v);

  // The frame repeated over a w x h rectangle centred on (x, y), starting
  // at the texture position. The image must have been made current by
  // EnableCustomPoly.
  static void DrawImageTile(platform::Image& image, float x, float y, float w, float h,
                            int frame);
  // Whole copies of the frame in rows and columns from (x, y), each moved
  // by its cell of deform; the copies flagged in tiling are cut to the
  // partial width and height. Rows and columns follow tiling; a deform
  // grid smaller than that leaves the missing cells unmoved. Needs
  // EnableCustomPoly with the image first.
  static void DrawPolyImageTile(platform::Image& image, float x, float y, float w, float h,
                                const DeformGrid& deform, const TilingGrid& tiling,
                                float partial_width, float partial_height, int frame);
  // The frame cut into the grid's cells, each cell's corners moved by its
  // offsets. Needs EnableCustomPoly with the image first.
  static void DrawPolyImageGrid(platform::Image& image, float x, float y, const DeformGrid& grid,
                                int frame);

  // Starts the guard: a 60 Hz timer (every 16 ms) emitting the guard's tick
  // event, and CheckEvents on event emission at priority 0. No effect while
  // the guard runs. When no timer can be made, the guard stays off.
  static void EnableCheckFreeze();
  // Stops the guard's timer and removes its hook; no effect when it is off.
  static void DisableCheckFreeze();
  // Emission hook: consumes the guard's own ticks (same id and the same
  // source object) after counting them with TGlobalTimer::Suspend; any
  // other data is returned unchanged.
  static platform::Event* CheckEvents(int id, platform::Event* data, void* context);

  // True while the guard's timer runs.
  static bool CheckingFreeze();
  // The guard's tick: a user event id of its own, source the text object
  // "Vexel2D". Made once per run.
  static const platform::Event& FreezeTick();
};

}  // namespace vexel
