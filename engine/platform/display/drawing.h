// The drawing layer's one global drawing state and the drawing it does
// itself: colour, alpha, blend, origin, handle, rotation and scale (kept as
// one 2x2 transform), frames of images whole, stretched or in part, filled
// polygons, clearing. The state outlives displays: a new display gets it
// at once. Colour, alpha and blend reach the back end the moment they are
// set, because the engine also changes back-end state directly.
//
// A point (px, py) of a picture or polygon lands at
// (px * ix + py * iy + x + origin x, px * jx + py * jy + y + origin y),
// with ix = cos r * sx, iy = -sin r * sy, jx = sin r * sx, jy = cos r * sy.
// Without an open display the state still changes and nothing is drawn.
// Depends on the display and images. Main thread only.
#pragma once

#include <vector>

#include "engine/platform/display/image.h"
#include "engine/platform/display/renderer.h"

namespace vexel::platform {

struct Transform {
  float ix = 1, iy = 0, jx = 0, jy = 1;
};

// Channels are clamped to 0..255.
void SetColor(int red, int green, int blue);
void GetColor(int& red, int& green, int& blue);
// Clamped to 0..1.
void SetAlpha(float alpha);
float GetAlpha();
// 2 solid (no blending, no alpha test), 3 alpha blending; other modes are
// the engine's own and leave the back end alone here.
void SetBlend(int mode);
int GetBlend();
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
// A handle of the drawing state, added to polygon points; images draw
// around their own handle.
void SetHandle(float x, float y);
void GetHandle(float& x, float& y);
// Each rebuilds the transform from rotation (degrees) and scale.
void SetRotation(float degrees);
float GetRotation();
void SetScale(float x, float y);
void GetScale(float& x, float& y);
// Rotation and scale with a transform already computed from them (the
// engine's table sines), taken as it is.
void SetTransformState(float degrees, float scale_x, float scale_y, const Transform& transform);
Transform GetTransform();

// The whole back buffer to black.
void ClearScreen();
// The frame around the image's handle.
void DrawImage(Image& image, float x, float y, int frame = 0);
// Stretched to w x h, the handle stretched with it. A 0 x 0 draw shows
// nothing but makes the texture now.
void DrawImageRect(Image& image, float x, float y, float w, float h, int frame = 0);
// The source rectangle sx, sy, sw, sh of the frame's picture into w x h at
// x, y, around the handle hx, hy (in drawn pixels).
void DrawSubImageRect(Image& image, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, float hx, float hy, int frame = 0);
// xy holds x0, y0, x1, y1 ...: filled in the current colour as a fan from
// the first point; fewer than three points draw nothing.
void DrawPoly(const std::vector<float>& xy);

// Gives a renderer the whole current state (the display does this when
// it opens).
void ApplyDrawingState(Renderer& renderer);
// Back to white, opaque, solid, no origin, handle, rotation or scale (tests).
void ResetDrawingState();

}  // namespace vexel::platform
