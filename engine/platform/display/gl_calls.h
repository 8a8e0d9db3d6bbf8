// The OpenGL calls that the engine makes itself (its blend modes, bound
// textures, free quads and coloured polygons, textured polygons and text
// tint), in our own words, so engine code needs no GL header. The OpenGL
// display implements them over the real context (sdl/gl_renderer.h);
// CurrentGl() in display.h hands them out. Each call does exactly what
// the GL function of the same role does on the current context.
// Main thread only.
#pragma once

#include <cstdint>

namespace vexel::platform {

enum class GlCapability { kTexture2D, kBlend, kAlphaTest };
enum class GlFactor { kZero, kOne, kSrcAlpha, kOneMinusSrcAlpha, kDstColor, kOneMinusDstColor };
enum class GlTexEnvMode { kModulate, kBlend };
enum class GlWrap { kRepeat, kClampToEdge };
enum class GlPrimitive { kQuads, kPolygon, kTriangleFan, kTriangleStrip };

class GlCalls {
 public:
  virtual ~GlCalls() = default;

  virtual void Enable(GlCapability capability) = 0;
  virtual void Disable(GlCapability capability) = 0;
  virtual bool IsEnabled(GlCapability capability) = 0;
  virtual void BlendFunc(GlFactor source, GlFactor dest) = 0;
  // Alpha test passes fragments whose alpha is at least the reference.
  virtual void AlphaFuncAtLeast(float reference) = 0;
  virtual void BindTexture(unsigned name) = 0;
  virtual unsigned BoundTexture() = 0;
  virtual void TexEnvMode(GlTexEnvMode mode) = 0;
  // GL clamps each component to 0..1.
  virtual void TexEnvColor(float red, float green, float blue, float alpha) = 0;
  // S and T addressing of the bound texture.
  virtual void TexWrap(GlWrap wrap) = 0;
  virtual void Begin(GlPrimitive primitive) = 0;
  virtual void End() = 0;
  virtual void Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                     std::uint8_t alpha) = 0;
  virtual void TexCoord(float u, float v) = 0;
  virtual void Vertex(float x, float y) = 0;
  // Waits until every command has finished (benchmarks).
  virtual void Finish() = 0;
};

}  // namespace vexel::platform
