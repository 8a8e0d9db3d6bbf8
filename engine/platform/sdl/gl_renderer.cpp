/*
 * Carries out the drawing layer's and the engine's drawing calls on the current OpenGL context,
 * keeping a copy of the state it last set (known_) so that setters send nothing when the state is
 * already right. Consecutive DrawFrame calls that share texture, texture environment and program
 * go out as one glBegin(GL_QUADS) run. Every call that changes state or talks to GL some other way
 * closes that run first through EndRun, since GL forbids state changes between glBegin and glEnd.
 * Textures are handed out as GlTextureFrame objects whose release callback reaches the renderer
 * only through the shared self_ cell, which the destructor empties.
 */
#include "engine/platform/sdl/gl_renderer.h"

#include <SDL_opengl.h>

#include <cstring>
#include <vector>

#include "engine/platform/display/image_flags.h"

namespace vexel::platform::sdl {

namespace {

// The return after each switch is reached only by a value that none of the cases name.
GLenum ToGl(GlCapability capability) {
  switch (capability) {
    case GlCapability::kTexture2D: return GL_TEXTURE_2D;
    case GlCapability::kBlend: return GL_BLEND;
    case GlCapability::kAlphaTest: return GL_ALPHA_TEST;
  }
  return GL_TEXTURE_2D;
}

GLenum ToGl(GlFactor factor) {
  switch (factor) {
    case GlFactor::kZero: return GL_ZERO;
    case GlFactor::kOne: return GL_ONE;
    case GlFactor::kSrcAlpha: return GL_SRC_ALPHA;
    case GlFactor::kOneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case GlFactor::kDstColor: return GL_DST_COLOR;
    case GlFactor::kOneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
  }
  return GL_ONE;
}

GLenum ToGl(GlPrimitive primitive) {
  switch (primitive) {
    case GlPrimitive::kQuads: return GL_QUADS;
    case GlPrimitive::kPolygon: return GL_POLYGON;
    case GlPrimitive::kTriangleFan: return GL_TRIANGLE_FAN;
    case GlPrimitive::kTriangleStrip: return GL_TRIANGLE_STRIP;
  }
  return GL_POLYGON;
}

}  // namespace

GlRenderer::GlRenderer(int frame_width, int frame_height, const Viewport& viewport)
    : frame_width_(frame_width),
      frame_height_(frame_height),
      viewport_(viewport),
      self_(std::make_shared<GlRenderer*>(this)) {
  // GL counts viewport rows from the bottom.
  glViewport(viewport.x, viewport.drawable_height - viewport.y - viewport.height, viewport.width,
             viewport.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom frame_height and top 0 flip the y axis, so (0, 0) is the frame's top left and
  // (frame_width, frame_height) its bottom right, whatever size the viewport is.
  glOrtho(0, frame_width, frame_height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The frame is flat and drawn in call order, so depth testing, culling and lighting are turned
  // off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  // A fresh context's own defaults, set so the renderer knows them.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glBlendFunc(GL_ONE, GL_ZERO);
  glBindTexture(GL_TEXTURE_2D, 0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Alignment 4 is enough for RGBA rows, whose length is always a multiple of 4 bytes, so uploads
  // and reads need no row padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glClearColor(0, 0, 0, 1);
}

GlRenderer::~GlRenderer() {
  // A run left open would leave the context inside glBegin; emptying the cell afterwards turns
  // releases from frames that outlive the renderer into no-ops.
  EndRun();
  *self_ = nullptr;
}

void GlRenderer::EndRun() {
  if (!run_open_) return;
  glEnd();
  run_open_ = false;
}

// Hands back a reference, so SetCapability compares and updates the cached flag in one place.
int& GlRenderer::Known(GlCapability capability) {
  switch (capability) {
    case GlCapability::kTexture2D: return known_.texture_2d;
    case GlCapability::kBlend: return known_.blend;
    case GlCapability::kAlphaTest: return known_.alpha_test;
  }
  return known_.texture_2d;
}

void GlRenderer::SetCapability(GlCapability capability, bool on) {
  int& known = Known(capability);
  // The bool converts to 0 or 1, as the cache holds it; an unchanged capability does not break the
  // open run.
  if (known == static_cast<int>(on)) return;
  EndRun();
  if (on) {
    glEnable(ToGl(capability));
  } else {
    glDisable(ToGl(capability));
  }
  known = on;
}

void GlRenderer::SetTexEnv(unsigned mode) {
  if (known_.tex_env == mode) return;
  EndRun();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(mode));
  known_.tex_env = mode;
}

void GlRenderer::SetProgram(GlQuadPrograms::Program program) {
  if (known_.program == program) return;
  EndRun();
  programs_.Use(program);
  known_.program = program;
}

void GlRenderer::Release(unsigned texture) {
  EndRun();
  // Called only from a frame's release callback, and only while the renderer lives.
  const GLuint doomed = texture;
  glDeleteTextures(1, &doomed);
  // Deleting the bound texture binds texture 0.
  if (known_.bound == texture) known_.bound = 0;
}

std::unique_ptr<TextureFrame> GlRenderer::CreateFrame(const Pixmap& pixels,
                                                      std::array<float, 4> uv, int flags,
                                                      std::uint32_t display_serial) {
  // The new texture must be bound to be set up, and binding is not allowed inside a run.
  EndRun();
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const bool filtered = (flags & kFilteredImage) != 0;
  const bool mipmapped = (flags & kMipmappedImage) != 0;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  // Filtered and mipmapped gives trilinear sampling; mipmapped but unfiltered picks the nearest
  // pixel of the nearest level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                            : (filtered ? GL_LINEAR : GL_NEAREST));
  // Set before glTexImage2D, so that the upload of level 0 builds the smaller levels.
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmapped ? GL_TRUE : GL_FALSE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Pixmap rows may be wider than the picture (windows): copy them tight.
  std::vector<std::uint8_t> tight(static_cast<std::size_t>(pixels.Width()) * pixels.Height() * 4);
  for (int y = 0; y < pixels.Height(); ++y) {
    std::memcpy(tight.data() + static_cast<std::size_t>(y) * pixels.Width() * 4, pixels.Row(y),
                static_cast<std::size_t>(pixels.Width()) * 4);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, tight.data());
  // Rebinding the texture known_ records keeps the cache true.
  glBindTexture(GL_TEXTURE_2D, known_.bound);
  std::weak_ptr<GlRenderer*> self = self_;
  // The callback holds only a weak pointer: once the renderer is gone, lock fails or finds the
  // cell empty, and the name is left alone.
  return std::make_unique<GlTextureFrame>(display_serial, name, uv, [self](unsigned texture) {
    const auto live = self.lock();
    if (live && *live != nullptr) (*live)->Release(texture);
  });
}

void GlRenderer::SetBlend(int mode) {
  // Only modes 2 and 3 act: both turn alpha testing off, 3 turns blending on with source alpha
  // over its complement, 2 turns blending off. Any other value changes nothing.
  if (mode != 2 && mode != 3) return;
  SetCapability(GlCapability::kAlphaTest, false);
  SetCapability(GlCapability::kBlend, mode == 3);
  if (mode == 3) BlendFunc(GlFactor::kSrcAlpha, GlFactor::kOneMinusSrcAlpha);
}

void GlRenderer::SetColour(std::uint32_t argb) {
  // For example 0x80FF0000 gives red 255, green 0, blue 0 and alpha 128.
  Color(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
        static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24));
}

void GlRenderer::Clear() {
  EndRun();
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::DrawFrame(TextureFrame& frame, const std::array<float, 8>& corners,
                           const std::array<float, 4>& uv) {
  auto* gl_frame = dynamic_cast<GlTextureFrame*>(&frame);
  // A frame made by another back end is not drawn.
  if (gl_frame == nullptr) return;
  // Modulating by opaque white leaves every texel as it is, and llvmpipe
  // shades a bare texel markedly faster than a modulated one. The tint's
  // texture environment has no program.
  using Program = GlQuadPrograms::Program;
  const bool white = known_.colour == 0xffffffffu;
  Program program = Program::kFixedFunction;
  // With opaque white, programs and modulate, the bare-texel program is used; with any other
  // colour, the modulating one. Without programs, white under modulate falls to the fixed
  // function's REPLACE, which gives the same pixels. The blend environment always takes the fixed
  // function with the environment asked for.
  if (programs_.Ready() && asked_tex_env_ == GL_MODULATE) {
    program = white ? Program::kTexel : Program::kModulated;
  }
  const bool replace = program == Program::kFixedFunction && asked_tex_env_ == GL_MODULATE && white;
  const unsigned tex_env = replace ? GL_REPLACE : asked_tex_env_;
  // Each setter below ends the open run only if it changes something, so an open run that matches
  // all three just gets four more vertices.
  if (!run_open_ || known_.bound != gl_frame->Name() || known_.tex_env != tex_env ||
      known_.program != program) {
    SetCapability(GlCapability::kTexture2D, true);
    BindTexture(gl_frame->Name());
    SetTexEnv(tex_env);
    SetProgram(program);
    glBegin(GL_QUADS);
    run_open_ = true;
  }
  // With uv read as {u0, v0, u1, v1}, corners 0 to 3 take (u0, v0), (u1, v0), (u1, v1) and (u0,
  // v1).
  const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  for (int k = 0; k < 4; ++k) {
    glTexCoord2f(us[k], vs[k]);
    glVertex2f(corners[k * 2], corners[k * 2 + 1]);
  }
}

void GlRenderer::DrawPoly(const float* xy, int points) {
  // Fewer than three points make no polygon and draw nothing.
  if (points < 3) return;
  SetCapability(GlCapability::kTexture2D, false);
  SetProgram(GlQuadPrograms::Program::kFixedFunction);
  // The setters above end the run only when they change state; this ends it when they changed
  // nothing.
  EndRun();
  glBegin(GL_POLYGON);
  for (int k = 0; k < points; ++k) glVertex2f(xy[k * 2], xy[k * 2 + 1]);
  glEnd();
}

PixmapPtr GlRenderer::ReadFrame() {
  EndRun();
  const int w = viewport_.width, h = viewport_.height;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  // The back buffer holds what the last draw calls made, before the buffers are swapped.
  glReadBuffer(GL_BACK);
  glReadPixels(viewport_.x, viewport_.drawable_height - viewport_.y - h, w, h, GL_RGBA,
               GL_UNSIGNED_BYTE, rows.data());
  auto shown = CreatePixmap(w, h);
  for (int y = 0; y < h; ++y) {
    // GL returns rows bottom up: with h of 768, shown row 0 takes read row 767.
    std::memcpy(shown->Row(y), rows.data() + static_cast<std::size_t>(h - 1 - y) * w * 4,
                static_cast<std::size_t>(w) * 4);
  }
  // Full screen shows the frame scaled; hand back the frame's own size.
  PixmapPtr frame = (w == frame_width_ && h == frame_height_)
                        ? shown
                        : shown->Resize(frame_width_, frame_height_);
  // The read alpha is whatever the back buffer held, so every pixel is made opaque.
  for (int y = 0; y < frame->Height(); ++y) {
    for (int x = 0; x < frame->Width(); ++x) frame->Row(y)[x * 4 + 3] = 255;
  }
  frame->SetHasAlpha(false);
  return frame;
}

void GlRenderer::Enable(GlCapability capability) { SetCapability(capability, true); }
void GlRenderer::Disable(GlCapability capability) { SetCapability(capability, false); }
bool GlRenderer::IsEnabled(GlCapability capability) { return Known(capability) == 1; }
void GlRenderer::BlendFunc(GlFactor source, GlFactor dest) {
  // Compared with the cache in GL terms, so a repeat pair keeps the run open.
  if (known_.blend_source == ToGl(source) && known_.blend_dest == ToGl(dest)) return;
  EndRun();
  glBlendFunc(ToGl(source), ToGl(dest));
  known_.blend_source = ToGl(source);
  known_.blend_dest = ToGl(dest);
}
void GlRenderer::AlphaFuncAtLeast(float reference) {
  // The alpha reference is not cached, so each call ends the run and sends it.
  EndRun();
  glAlphaFunc(GL_GEQUAL, reference);
}
void GlRenderer::BindTexture(unsigned name) {
  if (known_.bound == name) return;
  EndRun();
  glBindTexture(GL_TEXTURE_2D, name);
  known_.bound = name;
}
unsigned GlRenderer::BoundTexture() { return known_.bound; }
void GlRenderer::TexEnvMode(GlTexEnvMode mode) {
  // Any mode other than kBlend is taken as modulate; DrawFrame reads asked_tex_env_ to choose its
  // cheaper path.
  asked_tex_env_ = mode == GlTexEnvMode::kBlend ? GL_BLEND : GL_MODULATE;
  SetTexEnv(asked_tex_env_);
}
void GlRenderer::TexEnvColor(float red, float green, float blue, float alpha) {
  EndRun();
  const GLfloat colour[4] = {red, green, blue, alpha};
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
}
void GlRenderer::TexWrap(GlWrap wrap) {
  // GL applies the wrap mode to the texture bound at the time.
  EndRun();
  const GLint mode = wrap == GlWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}
void GlRenderer::Begin(GlPrimitive primitive) {
  EndRun();
  // The colours of the vertices to come are not known yet.
  SetTexEnv(asked_tex_env_);
  SetProgram(GlQuadPrograms::Program::kFixedFunction);
  // This primitive is not a run: run_open_ stays false, and the engine's own End closes it.
  glBegin(ToGl(primitive));
}
void GlRenderer::End() { glEnd(); }
// Colours may change within a run: they belong to the vertices after them.
void GlRenderer::Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                       std::uint8_t alpha) {
  // Cached in ARGB, so DrawFrame can tell when the current colour is opaque white.
  known_.colour = static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(red) << 16 |
                  static_cast<std::uint32_t>(green) << 8 | blue;
  glColor4ub(red, green, blue, alpha);
}
void GlRenderer::TexCoord(float u, float v) { glTexCoord2f(u, v); }
void GlRenderer::Vertex(float x, float y) { glVertex2f(x, y); }
void GlRenderer::Finish() {
  // The open run is sent first, so glFinish also waits for its quads.
  EndRun();
  glFinish();
}

}  // namespace vexel::platform::sdl
