/*
 * The ten numbered layers live in LayerIndex, built by the first New, and Get maps number n to
 * index n - 1. Draw saves the platform's alpha, origin, colour and rotation, then moves the origin
 * to the layer's draw position. It publishes LayerAlpha, LayerX and LayerY for the entities and
 * restores the saved state afterwards. UpdateAll reads the clock before stepping effects, so every
 * effect in a frame sees the same DeltaTime.
 */
#include "engine/scene/layer.h"

#include <string>

#include "engine/scene/entity.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"

namespace vexel {

LayerPtr tLAYER::New() {
  auto layer = NewThing<tLAYER>();
  // The returned layer is made before the ten, so it keeps _ID 0. The ten are built only while
  // LayerIndex is empty, so only once.
  if (LayerIndex.empty()) {
    for (int number = 1; number <= LAYERINDEXMAX; ++number) {
      auto numbered = NewThing<tLAYER>();
      numbered->_ID = number;
      LayerIndex.push_back(numbered);
    }
    CurrentLayer = LayerIndex.front();
  }
  return layer;
}

void tLAYER::Draw() {
  if (_Visible == 0) return;
  // Scale is not saved: every drawable sets its own.
  const float alpha = platform::GetAlpha();
  float origin_x = 0;
  float origin_y = 0;
  platform::GetOrigin(origin_x, origin_y);
  int red = 0;
  int green = 0;
  int blue = 0;
  platform::GetColor(red, green, blue);
  const float rotation = platform::GetRotation();
  platform::SetOrigin(_Xend, _Yend);
  LayerAlpha = _Alpha;
  LayerX = _Xend;
  LayerY = _Yend;
  _EntityList.ForEach([](const EntityPtr& entity) { entity->Draw(); });
  platform::SetAlpha(alpha);
  platform::SetOrigin(origin_x, origin_y);
  platform::SetColor(red, green, blue);
  platform::SetRotation(rotation);
}

void tLAYER::Remove() { _Visible = 0; }

void tLAYER::Fx_Pause(std::string_view kind) {
  _EntityList.ForEach([&](const EntityPtr& entity) { entity->Fx_Pause(kind); });
}

void tLAYER::Fx_Resume(std::string_view kind) {
  _EntityList.ForEach([&](const EntityPtr& entity) { entity->Fx_Resume(kind); });
}

void tLAYER::Alpha(float a) { _Alpha = a; }

void tLAYER::RemoveAll() {
  // Each entity's Remove detaches it from this list during the walk, which the ordered list
  // tolerates.
  _EntityList.ForEach([](const EntityPtr& entity) { entity->Remove(); });
  Fx_Clear("ALL");
}

void tLAYER::Attach(const EntityPtr& entity, int toFront) {
  if (toFront != 0) {
    _EntityList.PushBack(entity);
  } else {
    _EntityList.PushFront(entity);
  }
}

void tLAYER::Detach(const tENTITY* entity) { _EntityList.Remove(entity); }

EntityPtr tLAYER::GetFirst() const { return _EntityList.First(); }

EntityPtr tLAYER::GetLast() const { return _EntityList.Last(); }

EntityPtr tLAYER::GetThis(int i) const { return _EntityList.At(i); }

LayerPtr tLAYER::Get(int number) {
  // The size check also throws when no New has built the ten yet.
  if (number < 1 || number > LAYERINDEXMAX || static_cast<int>(LayerIndex.size()) < number) {
    throw Error("Available layers = 1 to " + std::to_string(LAYERINDEXMAX));
  }
  return LayerIndex[number - 1];
}

void tLAYER::SetCurrent(int number) { CurrentLayer = Get(number); }

int tLAYER::GetCurrent() { return CurrentLayer ? CurrentLayer->_ID : 0; }

void tLAYER::RemoveAllEntity() {
  // Layers are in ThingList too, but their Remove only hides them. The loop below therefore
  // empties each of the ten and shows it again.
  ThingList().ForEach([](const ThingPtr& thing) { thing->Remove(); });
  for (const LayerPtr& layer : LayerIndex) {
    layer->RemoveAll();
    layer->_Visible = 1;
  }
}

void tLAYER::UpdateAll() {
  TGlobalTimer::UpdateTiming();
  ThingList().ForEach([](const ThingPtr& thing) { thing->Fx_UpdateAll(); });
}

void tLAYER::DrawAll() {
  for (const LayerPtr& layer : LayerIndex) layer->Draw();
}

void SetLayer(int number) { tLAYER::SetCurrent(number); }

int GetCurrentLayer() { return tLAYER::GetCurrent(); }

LayerPtr GetLayer(int number) { return tLAYER::Get(number); }

}  // namespace vexel
