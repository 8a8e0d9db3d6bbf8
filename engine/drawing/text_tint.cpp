#include "engine/drawing/text_tint.h"

#include "engine/platform/display/device_renderer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/display/gl_calls.h"

namespace vexel {

namespace {

// The colour the first tint call replaced; a red of kTintRestore marks
// that none is saved.
int saved_red = kTintRestore;
int saved_green = kTintRestore;
int saved_blue = kTintRestore;

bool TextTintSaved() { return saved_red != kTintRestore; }

void ColourOperation(int op) {
  platform::DeviceRenderer* driver = platform::CurrentDeviceRenderer();
  if (driver == nullptr || !driver->Valid()) return;
  driver->Device().SetTextureStageState(0, platform::TextureStageState::kColorOp, op);
}

void Modulate() {
  if (platform::GlCalls* gl = platform::CurrentGl()) {
    gl->TexEnvMode(platform::GlTexEnvMode::kModulate);
  } else {
    ColourOperation(platform::kTextureOpModulate);
  }
}

void Tint(int r, int g, int b) {
  if (platform::GlCalls* gl = platform::CurrentGl()) {
    gl->TexEnvMode(platform::GlTexEnvMode::kBlend);
    // GL clamps the channels to 0..1, so 255 stands for full brightness.
    // The glyphs carry their own alpha; the environment's alpha is unused.
    gl->TexEnvColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
  } else {
    ColourOperation(platform::kTextureOpAddSmooth);
  }
}

}  // namespace

void SetTextTint(int r, int g, int b) {
  if (r == kTintRestore && g == kTintRestore && b == kTintRestore) {
    // Without a saved colour there is nothing to bring back: putting the
    // marker in as a colour would turn the text black.
    if (TextTintSaved()) platform::SetColor(saved_red, saved_green, saved_blue);
    saved_red = kTintRestore;
    Modulate();
    return;
  }
  if (!TextTintSaved()) platform::GetColor(saved_red, saved_green, saved_blue);
  if (r > 0 || g > 0 || b > 0) {
    platform::SetColor(r, g, b);
    Tint(r, g, b);
  } else {
    platform::SetColor(255 + r, 255 + g, 255 + b);
  }
}

}  // namespace vexel
