/*
 * Two cheap checks used when choosing how frames are presented: whether either of two device paths
 * exists, and whether the current OpenGL context's renderer name is one of a list of CPU
 * rasterisers.
 */
#include "engine/platform/sdl/gpu_probe.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace vexel::platform::sdl {

bool MayHaveGpu() {
  // With the error_code overload a failed check does not throw; exists then reports false and the
  // next path is tried.
  std::error_code error;
  for (const char* node : {"/dev/dri", "/dev/nvidiactl"}) {
    if (std::filesystem::exists(node, error)) return true;
  }
  return false;
}

std::string CurrentGlSoftwareRasteriser() {
  // An empty string means no current context, no name, or a name without any listed word.
  if (SDL_GL_GetCurrentContext() == nullptr) return {};
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return {};
  const auto* name = reinterpret_cast<const char*>(get_string(kGlRenderer));
  if (name == nullptr) return {};
  const std::string text(name);
  // Names Mesa and others give their CPU rasterisers.
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"}) {
    if (text.find(word) != std::string::npos) return text;
  }
  return {};
}

}  // namespace vexel::platform::sdl
