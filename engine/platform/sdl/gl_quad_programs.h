// The two small shader programs that the OpenGL renderer draws the
// drawing layer's textured quads with: the texel as it is, and the texel
// modulated by the quad's colour. They give the pixels of the fixed
// function's MODULATE (and of REPLACE under opaque white), but software
// rasterisers shade them markedly faster: the fixed function samples with
// a projective divide and interpolates with perspective, and our frame is
// flat. Needs GLSL 1.30 (for noperspective); where the context has none,
// the programs are not made and the renderer stays on the fixed function.
// The context must be current for the object's whole life. Main thread only.
#pragma once

#include <memory>

namespace vexel::platform::sdl {

class GlQuadPrograms {
 public:
  enum class Program { kFixedFunction, kTexel, kModulated };

  // Compiles and links both programs; on any failure holds none.
  GlQuadPrograms();
  ~GlQuadPrograms();
  GlQuadPrograms(const GlQuadPrograms&) = delete;
  GlQuadPrograms& operator=(const GlQuadPrograms&) = delete;

  bool Ready() const { return texel_ != 0 && modulated_ != 0; }
  // Makes the program current; kFixedFunction turns programs off.
  void Use(Program program);

 private:
  struct Calls;
  std::unique_ptr<Calls> calls_;
  unsigned texel_ = 0, modulated_ = 0;
};

}  // namespace vexel::platform::sdl
