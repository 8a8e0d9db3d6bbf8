// tENTITY: a drawable scene object that belongs to one of the ten layers.
// Attaching puts it first in its layer (beneath the others); GoFront and
// GoBack move it to the top or the bottom. Sprites, tiles, shapes and texts
// derive from it and draw themselves; a plain entity draws nothing.
// Depends on engine/thing, engine/layer. Main thread only.
#pragma once

#include <memory>

#include "engine/scene/thing.h"

namespace vexel {

class tLAYER;

// Marks an optional number of Scale and Color that the caller left out.
inline constexpr float kNotGiven = -987654016.0f;

class tENTITY : public tTHING, public LiveCount<tENTITY> {
 public:
  // A new entity in no layer, already in ThingList.
  static EntityPtr New();

  // The layer it belongs to; empty when it belongs to none. Weak, because
  // the layer's list holds the entity.
  std::weak_ptr<tLAYER> _Layer;

  // Hidden, no effects, in no layer and out of ThingList.
  void Remove() override;
  // The visual state and the layer of the source, without joining its list.
  void SetEntity(const tENTITY& source);
  // A new entity like this one, first in this one's layer.
  virtual EntityPtr Copy();
  // Moves the entity to the bottom of a layer: number 0 keeps its layer (or
  // takes the current layer when it has none). Raises vexel::Error for a
  // number outside 0 to 10. Returns the entity.
  EntityPtr AttachToLayer(int number);
  // 1 when it belongs to no layer.
  int Removed() const;
  void ImageRotation(float a);
  void Rotation(float a);
  void Turn(float d);
  // drawPosition != 0 takes (x, y) as the draw position, offset included.
  void Position(float x, float y, int drawPosition = 0);
  // Moves by (dx, dy), turned by the heading first when relative != 0.
  void MoveTo(float dx, float dy, int relative = 0);
  // A y not given takes x.
  void Scale(float x, float y = kNotGiven);
  // With g and b not given, r is 0xRRGGBB; otherwise each component is
  // capped at 255 and kept as given below.
  void Color(float r, float g = kNotGiven, float b = kNotGiven);
  // Each component capped at 255.
  void RGB(const RGBColor& colour);
  void Alpha(float a);
  void Blend(int b);
  // A black shadow of the given alpha, alpha-blended.
  void Shadow(float a);
  // The frame abs(i) wrapped by the frame count.
  void Frame(int i);
  // To the top of its layer (or of the current layer when it has none).
  void GoFront();
  // To the bottom of its layer (or of the current layer when it has none).
  void GoBack();
  // To the bottom of the layer numbered; raises vexel::Error outside 1 to 10.
  void Layer(int number);

 protected:
  EntityPtr Self();

 private:
  // GoFront's and GoBack's work: toFront as tLAYER::Attach takes it.
  void Reattach(int toFront);
};

}  // namespace vexel
