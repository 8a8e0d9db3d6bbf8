/*
 * Shows the software device's finished frame through an SDL renderer. Create makes the renderer
 * and a frame-sized streaming texture. Show uploads the frame into that texture and draws it into
 * the target rectangle over black. ShowAgain and ReadShown redraw from the same texture.
 */
#include "engine/platform/sdl/renderer_presenter.h"

#include <cstring>

#include "engine/platform/sdl/gpu_probe.h"

namespace vexel::platform::sdl {

std::unique_ptr<RendererPresenter> RendererPresenter::Create(SDL_Window* window,
                                                             int frame_width,
                                                             int frame_height) {
  // The hint is set before the renderer and texture are made so that scaling the texture filters
  // linearly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  // The accelerated renderer is tried first; SDL's software renderer is the fallback.
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return nullptr;
  // Bytes R, G, B, A in memory: the Order() its device draws in.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STREAMING, frame_width,
                                           frame_height);
  // The renderer is destroyed here so a failed Create leaves nothing open.
  if (texture == nullptr) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::unique_ptr<RendererPresenter>(
      new RendererPresenter(window, frame_width, frame_height, renderer, texture));
}

RendererPresenter::RendererPresenter(SDL_Window* window, int frame_width, int frame_height,
                                     SDL_Renderer* renderer, SDL_Texture* texture)
    : FramePresenter(window, frame_width, frame_height), renderer_(renderer), texture_(texture) {}

RendererPresenter::~RendererPresenter() {
  // The texture belongs to the renderer, so it goes first.
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

bool RendererPresenter::DrawsOnCpu() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  // Only an OpenGL renderer is probed further; any other non-software renderer counts as drawing
  // off the CPU.
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  // The renderer's context is current on this thread once it is made.
  return !CurrentGlSoftwareRasteriser().empty();
}

SDL_Point RendererPresenter::OutputSize() const {
  // Starts at the frame size, and falls back to the window size when SDL cannot report the output
  // size.
  SDL_Point size{frame_width_, frame_height_};
  if (SDL_GetRendererOutputSize(renderer_, &size.x, &size.y) != 0) {
    SDL_GetWindowSize(window_, &size.x, &size.y);
  }
  return size;
}

void RendererPresenter::Draw() {
  // Clearing to black keeps the letterbox area outside target_ black.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target_);
}

void RendererPresenter::Show(SoftwareDevice& device) {
  const DrawTarget frame = device.Finish();
  SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch);
  Draw();
  SDL_RenderPresent(renderer_);
}

void RendererPresenter::ShowAgain(SoftwareDevice&) {
  // The back buffer after a present is undefined: draw the last frame again.
  Draw();
  SDL_RenderPresent(renderer_);
}

PixmapPtr RendererPresenter::ReadShown() {
  // The back buffer after a present is undefined: draw the last frame again.
  Draw();
  const SDL_Point size = OutputSize();
  auto shown = CreatePixmap(size.x, size.y);
  // Reads back in the texture's own byte order, so the pixmap matches Order().
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shown->Pixels(),
                       shown->Pitch());
  return shown;
}

}  // namespace vexel::platform::sdl
