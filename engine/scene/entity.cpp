/*
 * Entities hold a weak link to their layer, and the layer's ordered list holds the entities. Each
 * move between layers first detaches from the old layer by raw pointer, then attaches the shared
 * self to the new one. Attach with 0 puts the entity first, beneath the others, while Reattach
 * passes GoFront's 1 to append it on top. Position and MoveTo both recompute the draw position as
 * position plus offset.
 */
#include "engine/scene/entity.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"

namespace vexel {

EntityPtr tENTITY::New() { return NewThing<tENTITY>(); }

EntityPtr tENTITY::Self() { return std::static_pointer_cast<tENTITY>(shared_from_this()); }

// _Layer is reset after detaching, so Removed reports 1 from then on.
void tENTITY::Remove() {
  _Visible = 0;
  Fx_Clear("ALL");
  if (const LayerPtr layer = _Layer.lock()) {
    layer->Detach(this);
    _Layer.reset();
  }
  ThingList().Remove(this);
}

void tENTITY::SetEntity(const tENTITY& source) {
  SetThing(source);
  _Layer = source._Layer;
}

EntityPtr tENTITY::Copy() {
  auto copy = tENTITY::New();
  copy->SetEntity(*this);
  // SetEntity copies only the weak layer link; attaching here is what actually puts the copy in
  // that layer's list.
  if (const LayerPtr layer = copy->_Layer.lock()) layer->Attach(copy, 0);
  return copy;
}

EntityPtr tENTITY::AttachToLayer(int number) {
  const LayerPtr old = _Layer.lock();
  LayerPtr layer;
  if (number != 0) {
    layer = tLAYER::Get(number);
  } else {
    // Number 0 keeps the old layer, so an entity already in layer 3 is detached and re-attached
    // first in layer 3.
    layer = old ? old : CurrentLayer;
  }
  if (old) old->Detach(this);
  auto self = Self();
  _Layer = layer;
  if (layer) layer->Attach(self, 0);
  return self;
}

int tENTITY::Removed() const { return _Layer.expired() ? 1 : 0; }

void tENTITY::ImageRotation(float a) { Rot = WrapAngle(a); }

void tENTITY::Rotation(float a) { _Angle = WrapAngle(a); }

void tENTITY::Turn(float d) { _Angle = WrapAngle(_Angle + d); }

void tENTITY::Position(float x, float y, int drawPosition) {
  if (drawPosition == 0) {
    _X = x;
    _Y = y;
  } else {
    // For example, with offset (4, 2), Position(10, 10, 1) stores (6, 8), and the draw position
    // below comes back to (10, 10).
    _X = x - _OffsetX;
    _Y = y - _OffsetY;
  }
  _Xend = _X + _OffsetX;
  _Yend = _Y + _OffsetY;
}

void tENTITY::MoveTo(float dx, float dy, int relative) {
  if (relative != 0) GetRelative(dx, dy, _Angle);
  _X += dx;
  _Y += dy;
  _Xend = _X + _OffsetX;
  _Yend = _Y + _OffsetY;
}

void tENTITY::Scale(float x, float y) {
  _ScaleX = x;
  _ScaleY = y == kNotGiven ? x : y;
}

void tENTITY::Color(float r, float g, float b) {
  if (g == kNotGiven && b == kNotGiven) {
    const int packed = Trunc(r);
    // For example, r = 0xFF8000 gives {255, 128, 0}.
    _RGB = {(packed >> 16) & 0xff, (packed >> 8) & 0xff, packed & 0xff};
    return;
  }
  _RGB = {std::min(Trunc(r), 255), std::min(Trunc(g), 255), std::min(Trunc(b), 255)};
}

void tENTITY::RGB(const RGBColor& colour) {
  _RGB = {std::min(colour[0], 255), std::min(colour[1], 255), std::min(colour[2], 255)};
}

void tENTITY::Alpha(float a) { _Alpha = a; }

void tENTITY::Blend(int b) { _Blend = b; }

void tENTITY::Shadow(float a) {
  _Blend = 3;
  _RGB = {0, 0, 0};
  _Alpha = a;
}

void tENTITY::Frame(int i) {
  // Without frames there is only frame 0.
  _Frame = _FrameCount > 0 ? static_cast<float>(std::abs(i) % _FrameCount) : 0.0f;
}

void tENTITY::GoFront() { Reattach(1); }

void tENTITY::GoBack() { Reattach(0); }

void tENTITY::Reattach(int toFront) {
  LayerPtr layer = _Layer.lock();
  if (layer) {
    layer->Detach(this);
  } else {
    layer = CurrentLayer;
  }
  _Layer = layer;
  if (layer) layer->Attach(Self(), toFront);
}

void tENTITY::Layer(int number) {
  // Get throws before the old layer is touched, so a bad number leaves the entity where it was.
  const LayerPtr layer = tLAYER::Get(number);
  if (const LayerPtr old = _Layer.lock()) old->Detach(this);
  _Layer = layer;
  layer->Attach(Self(), 0);
}

}  // namespace vexel
