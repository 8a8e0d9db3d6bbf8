// Text tint: switches textured drawing into a mode in which a glyph
// texture's bright parts take a chosen colour while its dark parts take
// the drawing colour (OpenGL's GL_BLEND texture environment, the software
// device's add-smooth stage), and back to plain modulation. The bitmap
// fonts turn it on around text drawn with their tint flag.
//
// The drawing colour that the first tint call replaced is kept until the
// restore; further tint calls before the restore keep that first colour.
// Depends on engine/platform (display, drawing, GL calls, software device).
// Main thread only, on the thread that owns the display.
#pragma once

namespace vexel {

// All three channels at this value ask for the restore.
inline constexpr int kTintRestore = -987654321;

// Restore (all three kTintRestore): the saved drawing colour comes back,
// if one was saved (otherwise the colour stays as it is), and textures
// modulate again. Otherwise the current colour is saved unless one is
// saved already; then, when any channel is above 0, the drawing colour
// becomes (r, g, b) and textures are tinted with it; when none is, the
// drawing colour becomes (255 + r, 255 + g, 255 + b) and the texture mode
// stays as it is.
void SetTextTint(int r = kTintRestore, int g = kTintRestore, int b = kTintRestore);

}  // namespace vexel
