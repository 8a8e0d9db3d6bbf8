// VEXEL2D_DRIVER: the engine's own drawing past the drawing layer, once per
// back end: its blend modes, texture coordinates of image frames, free
// quads (tiled and deformed images) and polygons with a colour per corner.
// The Direct3D 7 set ("DX") draws through the software device of the
// drawing layer, the OpenGL set ("GL") through GL calls on the open
// context. Vexel2D::InitDriver copies one set into the eleven engine-wide
// function pointers below, through which every drawable calls them; until
// then they point at operations that do nothing.
//
// Every operation does nothing to the back end when no display of its kind
// is open (SetBlend still records the mode).
//
// Depends on engine/platform (display, drawing, images, texture frames,
// software device, GL calls). Main thread only: the corner arrays, the
// texture position and the saved texture state are scratch values of the
// one drawing thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/platform/display/image.h"
#include "engine/platform/display/texture_frame.h"

namespace vexel {

// Texture coordinates left, top, right, bottom.
using TextureRect = std::array<float, 4>;
// Corners x0, y0 ... x3, y3: top left, top right, bottom right, bottom left.
using QuadCorners = std::array<float, 8>;

struct VEXEL2D_DRIVER {
  // A mode equal to ActiveBlend does nothing at all; otherwise the mode
  // becomes ActiveBlend and is applied: 1 alpha test at 0.5 without
  // blending, 2 solid, 3 alpha blending, 4 additive, 5 multiply, 6 inverse
  // colour, 7 (OpenGL only) the texture environment blend with the current
  // colour. Other numbers only update ActiveBlend.
  static void SetBlendDX(int mode);
  static void SetBlendGL(int mode);
  // Makes the frame the one that quads draw with; null draws untextured
  // on the software device and leaves GL's binding alone.
  static void ValidateDX(platform::TextureFrame* frame);
  static void ValidateGL(platform::TextureFrame* frame);
  static void SetUVDX(platform::TextureFrame* frame, const TextureRect& uv);
  static void SetUVGL(platform::TextureFrame* frame, const TextureRect& uv);
  // All 0 for a null frame or one of the other back end.
  static TextureRect GetUVDX(platform::TextureFrame* frame);
  static TextureRect GetUVGL(platform::TextureFrame* frame);
  static void ResetUVDX(platform::TextureFrame* frame);
  static void ResetUVGL(platform::TextureFrame* frame);
  // Takes the drawing layer's transform (Vexel2D::UseTransform). With an
  // image, textured drawing around its handle: PolyBase holds its corners;
  // with null, untextured drawing.
  static void UseCustomPolyDX(platform::Image* image);
  static void UseCustomPolyGL(platform::Image* image);
  static void DisableCustomPolyDX();
  static void DisableCustomPolyGL();
  // Texture addressing wraps between Begin and End, and clamps after.
  static void DrawQuadBeginDX();
  static void DrawQuadBeginGL();
  // PolyQuad through the taken transform, placed at (x, y), with the
  // texture rectangle spread over its corners.
  static void DrawQuadDX(float l, float t, float r, float b, float x, float y);
  static void DrawQuadGL(float l, float t, float r, float b, float x, float y);
  static void DrawQuadEndDX();
  static void DrawQuadEndGL();
  // points x0, y0, x1, y1 ... and one 0xAARRGGBB colour per point, each
  // alpha multiplied by the drawing layer's alpha (truncated); drawn as
  // one polygon through the taken transform. Fewer than three points, or
  // fewer colours than points, draw nothing.
  static void DrawPolyColorDX(std::span<const float> points,
                              std::span<const std::uint32_t> colours);
  static void DrawPolyColorGL(std::span<const float> points,
                              std::span<const std::uint32_t> colours);
};

using SetBlendFunction = void (*)(int mode);
using ValidateFunction = void (*)(platform::TextureFrame* frame);
using SetUVFunction = void (*)(platform::TextureFrame* frame, const TextureRect& uv);
using GetUVFunction = TextureRect (*)(platform::TextureFrame* frame);
using ResetUVFunction = void (*)(platform::TextureFrame* frame);
using UseCustomPolyFunction = void (*)(platform::Image* image);
using DriverStepFunction = void (*)();
using DrawQuadFunction = void (*)(float l, float t, float r, float b, float x, float y);
using DrawPolyColorFunction = void (*)(std::span<const float> points,
                                       std::span<const std::uint32_t> colours);

namespace driver_detail {
inline void NoBlend(int) {}
inline void NoFrame(platform::TextureFrame*) {}
inline void NoSetUV(platform::TextureFrame*, const TextureRect&) {}
inline TextureRect NoGetUV(platform::TextureFrame*) { return {}; }
inline void NoImage(platform::Image*) {}
inline void NoStep() {}
inline void NoQuad(float, float, float, float, float, float) {}
inline void NoPoly(std::span<const float>, std::span<const std::uint32_t>) {}
}  // namespace driver_detail

// The chosen set; never null.
inline SetBlendFunction SetBlend = driver_detail::NoBlend;
inline ValidateFunction Validate = driver_detail::NoFrame;
inline SetUVFunction SetUV = driver_detail::NoSetUV;
inline GetUVFunction GetUV = driver_detail::NoGetUV;
inline ResetUVFunction ResetUV = driver_detail::NoFrame;
inline UseCustomPolyFunction UseCustomPoly = driver_detail::NoImage;
inline DriverStepFunction DisableCustomPoly = driver_detail::NoStep;
inline DriverStepFunction DrawQuadBegin = driver_detail::NoStep;
inline DrawQuadFunction DrawQuad = driver_detail::NoQuad;
inline DriverStepFunction DrawQuadEnd = driver_detail::NoStep;
inline DrawPolyColorFunction DrawPolyColor = driver_detail::NoPoly;

// Copies the set of the back end into the pointers above.
void UseDriverSet(bool opengl);

// The last blend mode applied, shared by both sets; kept across back-end
// changes.
inline int ActiveBlend = 0;

// The drawing layer's origin and matrix as UseTransform last took them.
struct TransformCopy {
  float x = 0, y = 0;
  float ix = 0, iy = 0, jx = 0, jy = 0;
};
inline TransformCopy DrawTransform;

// The corners of the current custom-poly image around its handle, and the
// quad that DrawQuad draws.
inline QuadCorners PolyBase{};
inline QuadCorners PolyQuad{};
// Texture offset of tiles.
inline float TexturePosU = 0;
inline float TexturePosV = 0;

// What UseCustomPoly found and DisableCustomPoly puts back: OpenGL's
// texturing switch and bound texture, the software device's vertex colour.
struct SavedTextureState {
  bool texturing = false;
  unsigned texture = 0;
  std::uint32_t vertex_colour = 0;
};
inline SavedTextureState SavedTexture;

}  // namespace vexel
