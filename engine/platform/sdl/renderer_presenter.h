// Presents the frame through an SDL renderer: the frame is uploaded into a
// streaming texture and drawn scaled with linear filtering. Main thread only.
#pragma once

#include <memory>

#include "engine/platform/sdl/frame_presenter.h"

namespace vexel::platform::sdl {

class RendererPresenter : public FramePresenter {
 public:
  // The accelerated renderer where one exists, else SDL's own software
  // one; null, with SDL's reason pending, when neither can be made.
  static std::unique_ptr<RendererPresenter> Create(SDL_Window* window, int frame_width,
                                                   int frame_height);
  ~RendererPresenter() override;

  // True where the renderer draws on the CPU after all: SDL's software
  // renderer, or OpenGL on a software rasteriser.
  bool DrawsOnCpu() const;

  PresentPath Path() const override { return PresentPath::kRenderer; }
  PixelOrder Order() const override { return PixelOrder::kRgba; }
  SDL_Point OutputSize() const override;
  void Show(SoftwareDevice& device) override;
  void ShowAgain(SoftwareDevice& device) override;
  PixmapPtr ReadShown() override;

 private:
  RendererPresenter(SDL_Window* window, int frame_width, int frame_height,
                    SDL_Renderer* renderer, SDL_Texture* texture);
  void Draw();

  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
};

}  // namespace vexel::platform::sdl
