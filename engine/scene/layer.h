// tLAYER: the ten drawing layers, numbered 1 to 10 and drawn in that order;
// each draws its entities in list order, first beneath the rest. The type
// functions UpdateAll and DrawAll are the engine's frame: the first reads
// the clock and steps every scene object's effects, the second draws.
// Depends on engine/thing, engine/entity, engine/global_timer and the
// platform's drawing state. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/ordered_list.h"
#include "engine/scene/thing.h"

namespace vexel {

class tLAYER;
using LayerPtr = std::shared_ptr<tLAYER>;

// The ten layers, index 0 holding number 1; built by the first tLAYER::New.
inline std::vector<LayerPtr> LayerIndex;
inline LayerPtr CurrentLayer;
// Set by each layer's Draw before it draws its entities: the drawables
// multiply their alpha by LayerAlpha, shapes add LayerX, LayerY.
inline float LayerAlpha = 1;
inline float LayerX = 0;
inline float LayerY = 0;

class tLAYER : public tTHING, public LiveCount<tLAYER> {
 public:
  static constexpr int LAYERINDEXMAX = 10;

  // A layer that is none of the ten (_ID 0). The first call of the run
  // also builds the ten and makes layer 1 current.
  static LayerPtr New();

  // Drawing order.
  OrderedList<tENTITY> _EntityList;
  // 1 to 10, or 0 for a layer that is none of the ten.
  int _ID = 0;

  // Draws the entities in list order, relative to the layer's draw
  // position; a hidden layer draws none of them.
  void Draw() override;
  // A layer is never taken out of the frame: it is only hidden.
  void Remove() override;
  // Passed to every entity; the layer's own effects are not paused.
  void Fx_Pause(std::string_view kind) override;
  void Fx_Resume(std::string_view kind) override;

  void Alpha(float a);
  // Removes every entity, then the layer's own effects.
  void RemoveAll();
  // toFront != 0 appends (drawn last, on top); 0 puts it first (beneath).
  // The entity's _Layer is left to the entity's own operations.
  void Attach(const EntityPtr& entity, int toFront);
  void Detach(const tENTITY* entity);
  // Null when the list is empty or i is outside it.
  EntityPtr GetFirst() const;
  EntityPtr GetLast() const;
  EntityPtr GetThis(int i) const;

  // The layer functions below raise vexel::Error "Available layers = 1 to
  // 10" for a number outside 1 to 10.
  static void SetCurrent(int number);
  // The number of the current layer.
  static int GetCurrent();
  static LayerPtr Get(int number);
  // Removes every scene object, then empties and shows the ten layers.
  static void RemoveAllEntity();
  // The clock read, then the effects of every scene object in creation
  // order. An object may remove itself meanwhile; the walk goes on.
  static void UpdateAll();
  // Draws the ten layers in number order.
  static void DrawAll();
};

void SetLayer(int number);
int GetCurrentLayer();
LayerPtr GetLayer(int number);

}  // namespace vexel
