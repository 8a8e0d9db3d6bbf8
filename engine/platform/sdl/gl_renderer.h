// The drawing layer's back end on an OpenGL 2.1 compatibility context,
// and the GL calls the engine makes itself. The context must be
// current on the calling thread for the renderer's whole life; textures
// are released only while it lives. Main thread only.
//
// The layer's textured quads are shaded by small programs where the
// context has them (gl_quad_programs.h), with the fixed function's pixels;
// everything else draws with the fixed function.
//
// Consecutive frames drawn with one texture go out as one run of quads:
// the run stays open until any other call, so every call here ends it
// first, and state the renderer knows to be set already is not sent again.
// Nothing else may talk to the context while a run is open: EndRun first.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/display/gl_calls.h"
#include "engine/platform/display/renderer.h"
#include "engine/platform/sdl/gl_quad_programs.h"

namespace vexel::platform::sdl {

// Where the frame lies in the window's drawable, in drawable pixels from
// the top left.
struct Viewport {
  int x = 0, y = 0, width = 1024, height = 768;
  int drawable_width = 1024, drawable_height = 768;
};

class GlRenderer : public Renderer, public GlCalls {
 public:
  // Sets up a pixel orthographic projection of the frame_width x
  // frame_height frame onto the viewport.
  GlRenderer(int frame_width, int frame_height, const Viewport& viewport);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  GraphicsDriver Driver() const override { return GraphicsDriver::kOpenGl; }
  std::unique_ptr<TextureFrame> CreateFrame(const Pixmap& pixels, std::array<float, 4> uv,
                                            int flags, std::uint32_t display_serial) override;
  void SetBlend(int mode) override;
  void SetColour(std::uint32_t argb) override;
  void Clear() override;
  void DrawFrame(TextureFrame& frame, const std::array<float, 8>& corners,
                 const std::array<float, 4>& uv) override;
  void DrawPoly(const float* xy, int points) override;
  PixmapPtr ReadFrame() override;
  GlCalls* AsGl() override { return this; }

  void Enable(GlCapability capability) override;
  void Disable(GlCapability capability) override;
  bool IsEnabled(GlCapability capability) override;
  void BlendFunc(GlFactor source, GlFactor dest) override;
  void AlphaFuncAtLeast(float reference) override;
  void BindTexture(unsigned name) override;
  unsigned BoundTexture() override;
  void TexEnvMode(GlTexEnvMode mode) override;
  void TexEnvColor(float red, float green, float blue, float alpha) override;
  void TexWrap(GlWrap wrap) override;
  void Begin(GlPrimitive primitive) override;
  void End() override;
  void Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
             std::uint8_t alpha) override;
  void TexCoord(float u, float v) override;
  void Vertex(float x, float y) override;
  void Finish() override;

  // Sends the open run of quads, if any.
  void EndRun();

 private:
  // The context's state as the renderer last set it; it sets all of it
  // at the start. The capabilities are 0 or 1.
  struct KnownState {
    int texture_2d = 0;
    int blend = 0;
    int alpha_test = 0;
    unsigned bound = 0;
    unsigned blend_source = 1, blend_dest = 0;  // GL_ONE, GL_ZERO
    unsigned tex_env = 0x2100;                  // GL_MODULATE
    std::uint32_t colour = 0xffffffffu;         // ARGB, as glColor holds it
    GlQuadPrograms::Program program = GlQuadPrograms::Program::kFixedFunction;
  };

  void SetCapability(GlCapability capability, bool on);
  void SetTexEnv(unsigned mode);
  void SetProgram(GlQuadPrograms::Program program);
  int& Known(GlCapability capability);
  void Release(unsigned texture);

  int frame_width_;
  int frame_height_;
  Viewport viewport_;
  KnownState known_;
  GlQuadPrograms programs_;
  // The texture environment the engine asked for; the layer's own quads
  // may draw with a cheaper one that gives the same pixels.
  unsigned asked_tex_env_ = 0x2100;  // GL_MODULATE
  bool run_open_ = false;
  // Cleared when the renderer goes, so frames that outlive the context
  // do not delete names of a context that is gone.
  std::shared_ptr<GlRenderer*> self_;
};

}  // namespace vexel::platform::sdl
