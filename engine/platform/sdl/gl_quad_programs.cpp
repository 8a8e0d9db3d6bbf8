#include "engine/platform/sdl/gl_quad_programs.h"

#include <SDL.h>
#include <SDL_opengl.h>

namespace vexel::platform::sdl {

namespace {

// The quads lie flat in the frame (w is 1), so interpolating without
// perspective gives the fixed function's coordinates, for less work. The
// colour is one per quad, so it is not interpolated at all.
constexpr const char* kVertexShader = R"(#version 130
noperspective out vec2 uv;
flat out vec4 colour;
void main() {
  gl_Position = ftransform();
  uv = gl_MultiTexCoord0.xy;
  colour = gl_Color;
}
)";

constexpr const char* kTexelShader = R"(#version 130
uniform sampler2D image;
noperspective in vec2 uv;
void main() { gl_FragColor = texture2D(image, uv); }
)";

constexpr const char* kModulatedShader = R"(#version 130
uniform sampler2D image;
noperspective in vec2 uv;
flat in vec4 colour;
void main() { gl_FragColor = texture2D(image, uv) * colour; }
)";

template <typename Function>
bool Load(Function& function, const char* name) {
  function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  return function != nullptr;
}

}  // namespace

// The entry points past OpenGL 1.1, which the library need not export.
struct GlQuadPrograms::Calls {
  PFNGLCREATESHADERPROC create_shader;
  PFNGLSHADERSOURCEPROC shader_source;
  PFNGLCOMPILESHADERPROC compile_shader;
  PFNGLGETSHADERIVPROC get_shader;
  PFNGLDELETESHADERPROC delete_shader;
  PFNGLCREATEPROGRAMPROC create_program;
  PFNGLATTACHSHADERPROC attach_shader;
  PFNGLLINKPROGRAMPROC link_program;
  PFNGLGETPROGRAMIVPROC get_program;
  PFNGLUSEPROGRAMPROC use_program;
  PFNGLDELETEPROGRAMPROC delete_program;

  bool LoadAll() {
    return Load(create_shader, "glCreateShader") && Load(shader_source, "glShaderSource") &&
           Load(compile_shader, "glCompileShader") && Load(get_shader, "glGetShaderiv") &&
           Load(delete_shader, "glDeleteShader") && Load(create_program, "glCreateProgram") &&
           Load(attach_shader, "glAttachShader") && Load(link_program, "glLinkProgram") &&
           Load(get_program, "glGetProgramiv") && Load(use_program, "glUseProgram") &&
           Load(delete_program, "glDeleteProgram");
  }

  // A compiled shader, or 0.
  GLuint Compile(GLenum kind, const char* source) const {
    const GLuint shader = create_shader(kind);
    if (shader == 0) return 0;
    shader_source(shader, 1, &source, nullptr);
    compile_shader(shader);
    GLint compiled = GL_FALSE;
    get_shader(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    delete_shader(shader);
    return 0;
  }

  // A linked program of the two shaders, or 0. The shaders go with it.
  GLuint Link(const char* vertex, const char* fragment) const {
    const GLuint vertex_shader = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fragment_shader = Compile(GL_FRAGMENT_SHADER, fragment);
    GLuint program = 0;
    if (vertex_shader != 0 && fragment_shader != 0) program = create_program();
    if (program != 0) {
      attach_shader(program, vertex_shader);
      attach_shader(program, fragment_shader);
      link_program(program);
      GLint linked = GL_FALSE;
      get_program(program, GL_LINK_STATUS, &linked);
      if (linked != GL_TRUE) {
        delete_program(program);
        program = 0;
      }
    }
    // Attached shaders live on with their program.
    if (vertex_shader != 0) delete_shader(vertex_shader);
    if (fragment_shader != 0) delete_shader(fragment_shader);
    return program;
  }
};

GlQuadPrograms::GlQuadPrograms() : calls_(std::make_unique<Calls>()) {
  if (!calls_->LoadAll()) return;
  texel_ = calls_->Link(kVertexShader, kTexelShader);
  modulated_ = calls_->Link(kVertexShader, kModulatedShader);
  if (Ready()) return;
  if (texel_ != 0) calls_->delete_program(texel_);
  if (modulated_ != 0) calls_->delete_program(modulated_);
  texel_ = modulated_ = 0;
  // A failed compile leaves an error flag that callers of glGetError
  // would take for theirs.
  while (glGetError() != GL_NO_ERROR) {
  }
}

GlQuadPrograms::~GlQuadPrograms() {
  if (Ready()) {
    calls_->use_program(0);
    calls_->delete_program(texel_);
    calls_->delete_program(modulated_);
  }
}

void GlQuadPrograms::Use(Program program) {
  if (!Ready()) return;
  switch (program) {
    case Program::kFixedFunction: calls_->use_program(0); break;
    case Program::kTexel: calls_->use_program(texel_); break;
    case Program::kModulated: calls_->use_program(modulated_); break;
  }
}

}  // namespace vexel::platform::sdl
