// Where the context offers GLSL 1.30, the drawing layer's quads are shaded
// by the renderer's programs, which the pixels alone would not show (the
// fixed function draws them alike, only slower); the tint, polygons and the
// engine's own primitives keep to the fixed function.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <SDL_opengl.h>

#include "engine/platform/display/gl_calls.h"
#include "tests/engine/platform/sdl/sdl_fixture.h"

namespace vexel::platform {
namespace {

// Calls Finish on the engine's GL layer, then reads the program the context has in use; 0 means
// the fixed function.
GLint CurrentProgram() {
  CurrentGl()->Finish();
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  return program;
}

// Parses the leading major.minor of the shading language version: "4.60" passes, "1.20" fails, and
// a missing or unparsable string counts as no GLSL 1.30.
bool HasGlsl130() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
  int major = 0, minor = 0;
  if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > 1 || (major == 1 && minor >= 30);
}

using GlQuadProgramsTest = SdlDisplayTest;

TEST_F(GlQuadProgramsTest, TheLayersQuadsAreShadedByProgramsAndTheRestByTheFixedFunction) {
  OPEN_OR_SKIP(GraphicsDriver::kOpenGl, 0);
  if (CurrentGl() == nullptr) GTEST_SKIP() << "no OpenGL context";
  if (!HasGlsl130()) GTEST_SKIP() << "the context has no GLSL 1.30";
  auto pixels = CreatePixmap(8, 8);
  // Every texel is the same half-transparent colour, so only the program in use tells the draws
  // apart.
  pixels->Clear(0x80ff8040u);
  auto image = LoadImage(pixels);
  SetBlend(3);

  SetColor(255, 255, 255);
  DrawImage(*image, 100, 100);
  const GLint texel = CurrentProgram();
  EXPECT_NE(texel, 0) << "a quad under opaque white";

  SetColor(255, 120, 40);
  DrawImage(*image, 100, 100);
  const GLint modulated = CurrentProgram();
  EXPECT_NE(modulated, 0) << "a coloured quad";
  EXPECT_NE(modulated, texel) << "a coloured quad takes its colour into account";

  struct Case {
    const char* name;
    std::function<void()> draw;
  };
  const Case fixed[] = {
      {"a tinted quad",
       [&] {
         // Switching the texture environment to blend is the tint, which must not be shaded by a
         // program.
         CurrentGl()->TexEnvMode(GlTexEnvMode::kBlend);
         DrawImage(*image, 100, 100);
         CurrentGl()->TexEnvMode(GlTexEnvMode::kModulate);
       }},
      {"a polygon", [] { DrawPoly({0, 0, 40, 0, 20, 30}); }},
      {"the engine's own primitive",
       [] {
         GlCalls& gl = *CurrentGl();
         gl.Begin(GlPrimitive::kTriangleFan);
         gl.Vertex(0, 0);
         gl.Vertex(40, 0);
         gl.Vertex(20, 30);
         gl.End();
       }},
  };
  // Each case follows a white quad that is asserted to leave a program bound, so a 0 afterwards
  // shows the case itself went back to the fixed function.
  for (const Case& c : fixed) {
    SetColor(255, 255, 255);
    DrawImage(*image, 100, 100);
    ASSERT_NE(CurrentProgram(), 0);
    c.draw();
    EXPECT_EQ(CurrentProgram(), 0) << c.name;
  }
  // Checked last, so a call the context refused anywhere in the test shows up.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace vexel::platform
