// Textured polygons: one texture frame of a picture drawn through a polygon
// whose every corner carries its own position and texture coordinate. The
// bitmap fonts draw each glyph this way, so that a deformation grid can
// move its corners one by one. The polygon is placed by the drawing layer's
// origin, handle, rotation and scale, and takes its colour and alpha; the
// caller sets the blend.
//
// A vertex list holds groups of four values: x, y relative to the draw
// point, then the texture coordinates u, v. A corner (px, py) = (x + vx,
// y + vy) lands at (ox + px * ix + py * iy, oy + px * jx + py * jy), with
// ix = cos r * sx, iy = -sin r * sy, jx = sin r * sx, jy = cos r * sy.
//
// Depends on engine/platform (display, drawing, images, texture frames,
// software device, GL calls). Main thread only, on the thread that owns the
// display.
#pragma once

#include <span>

#include "engine/platform/display/image.h"
#include "engine/platform/display/texture_frame.h"

namespace vexel {

// Draws the image's texture frame through the polygon of the vertices at
// (x, y) plus the drawing layer's handle, on the open display's back end.
// Fewer than 6 values, a frame the image does not have or no open display
// draw nothing.
void DrawTexturedPoly(platform::Image& image, float x, float y, std::span<const float> vertices,
                      int frame);
// The OpenGL path: a GL_POLYGON in the current GL colour, the texturing
// switch and the bound texture put back afterwards. Nothing without an
// OpenGL display.
void DrawTexturedPolyGL(float x, float y, const platform::GlTextureFrame& frame,
                        std::span<const float> vertices);
// The software-device path: one triangle fan in the driver's draw colour,
// through the drawing layer's transform, with the frame as the active
// texture. Nothing when the device is gone.
void DrawTexturedPolyDX(float x, float y, platform::DeviceTextureFrame& frame,
                        std::span<const float> vertices);

}  // namespace vexel
