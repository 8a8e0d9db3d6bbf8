/*
 * Keeps one process-wide drawing state and turns draw calls into back-end quads and polygons.
 * Setters write into State(); colour, alpha and blend go straight to the current renderer when
 * there is one, while rotation and scale recompute the cached transform through Rebuild. Image
 * draws get the frame's texture from Image::Frame, build four corners with Corners and pass them
 * to Renderer::DrawFrame with texture coordinates, and DrawPoly places its points itself.
 * ApplyDrawingState replays blend and colour onto a renderer, so one opened later picks up
 * whatever was set before.
 */
#include "engine/platform/display/drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/display/display.h"
#include "engine/platform/numbers.h"

namespace vexel::platform {

namespace {

struct DrawingState {
  int red = 255, green = 255, blue = 255;
  float alpha = 1;
  int blend = 2;
  float origin_x = 0, origin_y = 0;
  float handle_x = 0, handle_y = 0;
  float rotation = 0;
  float scale_x = 1, scale_y = 1;
  // The cached product of rotation and scale; only Rebuild and SetTransformState write it, so
  // origin and handle changes never touch it.
  Transform transform;
};

// A function-local static, so the state exists from first use and lives on while displays open and
// close.
DrawingState& State() {
  static DrawingState state;
  return state;
}

std::uint32_t Argb(const DrawingState& s) {
  // Alpha 0..1 becomes a byte by rounding: 0.5 gives lround(127.5) = 128, so white at half alpha
  // packs as 0x80FFFFFF.
  const auto a = static_cast<std::uint32_t>(std::lround(s.alpha * 255.0f));
  return a << 24 | static_cast<std::uint32_t>(s.red) << 16 |
         static_cast<std::uint32_t>(s.green) << 8 | static_cast<std::uint32_t>(s.blue);
}

void PushColour() {
  if (Renderer* renderer = CurrentRenderer()) renderer->SetColour(Argb(State()));
}

void Rebuild() {
  DrawingState& s = State();
  const float c = static_cast<float>(CosDeg(s.rotation));
  const float n = static_cast<float>(SinDeg(s.rotation));
  // Example: rotation 90 and scale 1 give c = 0 and n = 1, so ix = 0, iy = -1, jx = 1 and jy = 0,
  // and the point (1, 0) lands at (0, 1) before the offsets.
  s.transform = Transform{c * s.scale_x, -n * s.scale_y, n * s.scale_x, c * s.scale_y};
}

// The quad of a picture whose top left is (x0, y0) relative to the draw
// point, w x h in size, through the transform, placed at (x, y).
std::array<float, 8> Corners(float x0, float y0, float w, float h, float x, float y) {
  const DrawingState& s = State();
  const Transform& t = s.transform;
  // Corners run top left, top right, bottom right, bottom left, the order Renderer::DrawFrame
  // expects.
  const float px[4] = {x0, x0 + w, x0 + w, x0};
  const float py[4] = {y0, y0, y0 + h, y0 + h};
  std::array<float, 8> corners;
  for (int k = 0; k < 4; ++k) {
    // Rotation and scale act around the draw point; x, y and the origin are added afterwards, so
    // they are never scaled.
    corners[k * 2] = px[k] * t.ix + py[k] * t.iy + x + s.origin_x;
    corners[k * 2 + 1] = px[k] * t.jx + py[k] * t.jy + y + s.origin_y;
  }
  return corners;
}

}  // namespace

void SetColor(int red, int green, int blue) {
  DrawingState& s = State();
  s.red = std::clamp(red, 0, 255);
  s.green = std::clamp(green, 0, 255);
  s.blue = std::clamp(blue, 0, 255);
  PushColour();
}

void GetColor(int& red, int& green, int& blue) {
  red = State().red, green = State().green, blue = State().blue;
}

void SetAlpha(float alpha) {
  // NaN fails every comparison inside std::clamp and would pass through, so it is mapped to fully
  // transparent instead.
  State().alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
  PushColour();
}

float GetAlpha() { return State().alpha; }

void SetBlend(int mode) {
  State().blend = mode;
  if (Renderer* renderer = CurrentRenderer()) renderer->SetBlend(mode);
}

int GetBlend() { return State().blend; }

// Origin and handle take effect only at the next draw; nothing is sent to the renderer.
void SetOrigin(float x, float y) { State().origin_x = x, State().origin_y = y; }
void GetOrigin(float& x, float& y) { x = State().origin_x, y = State().origin_y; }
void SetHandle(float x, float y) { State().handle_x = x, State().handle_y = y; }
void GetHandle(float& x, float& y) { x = State().handle_x, y = State().handle_y; }

void SetRotation(float degrees) {
  State().rotation = degrees;
  Rebuild();
}

float GetRotation() { return State().rotation; }

void SetScale(float x, float y) {
  State().scale_x = x, State().scale_y = y;
  Rebuild();
}

void GetScale(float& x, float& y) { x = State().scale_x, y = State().scale_y; }

// Unlike SetRotation and SetScale this does not call Rebuild, so the given transform is used even
// if it disagrees with the angle and scale stored beside it.
void SetTransformState(float degrees, float scale_x, float scale_y, const Transform& transform) {
  DrawingState& s = State();
  s.rotation = degrees, s.scale_x = scale_x, s.scale_y = scale_y;
  s.transform = transform;
}

Transform GetTransform() { return State().transform; }

void ClearScreen() {
  if (Renderer* renderer = CurrentRenderer()) renderer->Clear();
}

void DrawImage(Image& image, float x, float y, int frame) {
  Renderer* renderer = CurrentRenderer();
  TextureFrame* texture = image.Frame(frame);
  if (renderer == nullptr || texture == nullptr) return;
  // The quad starts at minus the handle, so the handle point lands on (x, y); the size is the
  // image's drawn size, not its pixmap's.
  renderer->DrawFrame(*texture,
                      Corners(-image.HandleX(), -image.HandleY(), static_cast<float>(image.Width()),
                              static_cast<float>(image.Height()), x, y),
                      texture->GetUV());
}

void DrawImageRect(Image& image, float x, float y, float w, float h, int frame) {
  Renderer* renderer = CurrentRenderer();
  TextureFrame* texture = image.Frame(frame);
  if (renderer == nullptr || texture == nullptr) return;
  // The handle is stretched with the quad: a 32-wide image with handle 16 drawn 64 wide gives
  // stretch 2 and a left edge at -32. A zero width gives 0 instead of a division by zero.
  const float stretch_x = image.Width() != 0 ? w / image.Width() : 0.0f;
  const float stretch_y = image.Height() != 0 ? h / image.Height() : 0.0f;
  renderer->DrawFrame(
      *texture, Corners(-image.HandleX() * stretch_x, -image.HandleY() * stretch_y, w, h, x, y),
      texture->GetUV());
}

void DrawSubImageRect(Image& image, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, float hx, float hy, int frame) {
  Renderer* renderer = CurrentRenderer();
  TextureFrame* texture = image.Frame(frame);
  if (renderer == nullptr || texture == nullptr) return;
  // Source coordinates are divided by the padded texture size: sx 16 and sw 16 in a 64-wide
  // texture give u from 0.25 to 0.5. hx and hy are not stretched.
  const float tw = static_cast<float>(image.TextureWidth());
  const float th = static_cast<float>(image.TextureHeight());
  renderer->DrawFrame(*texture, Corners(-hx, -hy, w, h, x, y),
                      {sx / tw, sy / th, (sx + sw) / tw, (sy + sh) / th});
}

void DrawPoly(const std::vector<float>& xy) {
  Renderer* renderer = CurrentRenderer();
  // An odd trailing value is dropped by the integer division.
  const int points = static_cast<int>(xy.size() / 2);
  if (renderer == nullptr || points < 3) return;
  const DrawingState& s = State();
  const Transform& t = s.transform;
  std::vector<float> placed(static_cast<std::size_t>(points) * 2);
  for (int k = 0; k < points; ++k) {
    // Here the state's handle is added before the transform, and no draw position exists: only the
    // transform and the origin place the points.
    const float px = xy[k * 2] + s.handle_x, py = xy[k * 2 + 1] + s.handle_y;
    placed[k * 2] = px * t.ix + py * t.iy + s.origin_x;
    placed[k * 2 + 1] = px * t.jx + py * t.jy + s.origin_y;
  }
  renderer->DrawPoly(placed.data(), points);
}

void ApplyDrawingState(Renderer& renderer) {
  renderer.SetBlend(State().blend);
  renderer.SetColour(Argb(State()));
}

void ResetDrawingState() {
  // A fresh DrawingState restores every default, the identity transform included.
  State() = DrawingState{};
  if (Renderer* renderer = CurrentRenderer()) ApplyDrawingState(*renderer);
}

}  // namespace vexel::platform
