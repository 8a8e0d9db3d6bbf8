// Whether this machine may have a GPU at all, and whether an OpenGL
// context draws on the CPU after all. Without a GPU device node every
// OpenGL here is a software rasteriser, and anything SDL would accelerate
// with OpenGL costs more than doing it plainly on the CPU. Main thread only.
#pragma once

#include <string>

namespace vexel::platform::sdl {

bool MayHaveGpu();

// The renderer string of the OpenGL context current on this thread when it
// names a rasteriser that runs on the CPU (Mesa's llvmpipe or softpipe and
// the like); empty otherwise, or when no context is current.
std::string CurrentGlSoftwareRasteriser();

}  // namespace vexel::platform::sdl
