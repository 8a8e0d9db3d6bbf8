// TIntroAddOn: one small picture that pops into a story scene after its
// text has begun: which frame of the scene's sheet, where relative to the
// scene's picture, how it is turned and stretched, when it enters and the
// sound it enters with. A plain record; main thread only.
// Depends on engine/audio, engine/image_data.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/images/image_data.h"

namespace tavik {

struct TIntroAddOn {
  // Ms from the scene's add-on phase to this add-on's entrance.
  int TimeDelay = 0;
  std::shared_ptr<vexel::TAudio> Sound;
  vexel::ImageDataPtr Frame;
  float ScaleX = 1;
  float ScaleY = 1;
  // Degrees.
  float Rotation = 0;
  float OffsetX = 0;
  float OffsetY = 0;

  void Image(const vexel::ImageDataPtr& frame, float offsetX, float offsetY) {
    Frame = frame;
    OffsetX = offsetX;
    OffsetY = offsetY;
  }
  void Transform(float rotation, float scaleX, float scaleY) {
    Rotation = rotation;
    ScaleX = scaleX;
    ScaleY = scaleY;
  }
};

}  // namespace tavik
