#include "engine/platform/sdl/gl_renderer.h"

#include <SDL_opengl.h>

#include <cstring>
#include <vector>

#include "engine/platform/image_flags.h"

namespace vexel::platform::sdl {

namespace {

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
      alive_(std::make_shared<bool>(true)) {
  // GL counts viewport rows from the bottom.
  glViewport(viewport.x, viewport.drawable_height - viewport.y - viewport.height, viewport.width,
             viewport.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, frame_width, frame_height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glClearColor(0, 0, 0, 1);
}

GlRenderer::~GlRenderer() { *alive_ = false; }

std::unique_ptr<TextureFrame> GlRenderer::CreateFrame(const Pixmap& pixels,
                                                      std::array<float, 4> uv, int flags,
                                                      std::uint32_t display_serial) {
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const bool filtered = (flags & kFilteredImage) != 0;
  const bool mipmapped = (flags & kMipmappedImage) != 0;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                            : (filtered ? GL_LINEAR : GL_NEAREST));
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
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  std::weak_ptr<bool> alive = alive_;
  return std::make_unique<GlTextureFrame>(display_serial, name, uv, [alive](unsigned texture) {
    const auto live = alive.lock();
    if (live && *live) {
      const GLuint doomed = texture;
      glDeleteTextures(1, &doomed);
    }
  });
}

void GlRenderer::SetBlend(int mode) {
  if (mode != 2 && mode != 3) return;
  glDisable(GL_ALPHA_TEST);
  if (mode == 2) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void GlRenderer::SetColour(std::uint32_t argb) {
  glColor4ub(static_cast<GLubyte>(argb >> 16), static_cast<GLubyte>(argb >> 8),
             static_cast<GLubyte>(argb), static_cast<GLubyte>(argb >> 24));
}

void GlRenderer::Clear() { glClear(GL_COLOR_BUFFER_BIT); }

void GlRenderer::DrawFrame(TextureFrame& frame, const std::array<float, 8>& corners,
                           const std::array<float, 4>& uv) {
  auto* gl_frame = dynamic_cast<GlTextureFrame*>(&frame);
  if (gl_frame == nullptr) return;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, gl_frame->Name());
  const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  glBegin(GL_QUADS);
  for (int k = 0; k < 4; ++k) {
    glTexCoord2f(us[k], vs[k]);
    glVertex2f(corners[k * 2], corners[k * 2 + 1]);
  }
  glEnd();
}

void GlRenderer::DrawPoly(const float* xy, int points) {
  if (points < 3) return;
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_POLYGON);
  for (int k = 0; k < points; ++k) glVertex2f(xy[k * 2], xy[k * 2 + 1]);
  glEnd();
}

PixmapPtr GlRenderer::ReadFrame() {
  const int w = viewport_.width, h = viewport_.height;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  glReadBuffer(GL_BACK);
  glReadPixels(viewport_.x, viewport_.drawable_height - viewport_.y - h, w, h, GL_RGBA,
               GL_UNSIGNED_BYTE, rows.data());
  auto shown = CreatePixmap(w, h);
  for (int y = 0; y < h; ++y) {
    std::memcpy(shown->Row(y), rows.data() + static_cast<std::size_t>(h - 1 - y) * w * 4,
                static_cast<std::size_t>(w) * 4);
  }
  // Full screen shows the frame scaled; hand back the frame's own size.
  PixmapPtr frame = (w == frame_width_ && h == frame_height_)
                        ? shown
                        : shown->Resize(frame_width_, frame_height_);
  for (int y = 0; y < frame->Height(); ++y) {
    for (int x = 0; x < frame->Width(); ++x) frame->Row(y)[x * 4 + 3] = 255;
  }
  frame->SetHasAlpha(false);
  return frame;
}

void GlRenderer::Enable(GlCapability capability) { glEnable(ToGl(capability)); }
void GlRenderer::Disable(GlCapability capability) { glDisable(ToGl(capability)); }
bool GlRenderer::IsEnabled(GlCapability capability) {
  return glIsEnabled(ToGl(capability)) == GL_TRUE;
}
void GlRenderer::BlendFunc(GlFactor source, GlFactor dest) {
  glBlendFunc(ToGl(source), ToGl(dest));
}
void GlRenderer::AlphaFuncAtLeast(float reference) { glAlphaFunc(GL_GEQUAL, reference); }
void GlRenderer::BindTexture(unsigned name) { glBindTexture(GL_TEXTURE_2D, name); }
unsigned GlRenderer::BoundTexture() {
  GLint name = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  return static_cast<unsigned>(name);
}
void GlRenderer::TexEnvMode(GlTexEnvMode mode) {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
            mode == GlTexEnvMode::kBlend ? GL_BLEND : GL_MODULATE);
}
void GlRenderer::TexEnvColor(float red, float green, float blue, float alpha) {
  const GLfloat colour[4] = {red, green, blue, alpha};
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
}
void GlRenderer::TexWrap(GlWrap wrap) {
  const GLint mode = wrap == GlWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}
void GlRenderer::Begin(GlPrimitive primitive) { glBegin(ToGl(primitive)); }
void GlRenderer::End() { glEnd(); }
void GlRenderer::Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                       std::uint8_t alpha) {
  glColor4ub(red, green, blue, alpha);
}
void GlRenderer::TexCoord(float u, float v) { glTexCoord2f(u, v); }
void GlRenderer::Vertex(float x, float y) { glVertex2f(x, y); }
void GlRenderer::Finish() { glFinish(); }

}  // namespace vexel::platform::sdl
