// TWorldData: one world of the game: its media (voices, music, background),
// its toxic and freeze colours, its levels in play order, and the actions
// the state machine runs at its start and end. Making a world with New
// appends it to the game's world list, so creation order is play order.
// Depends on engine/audio, engine/vexel_tile, game/play/level_data.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/rgb_color.h"
#include "engine/images/vexel_tile.h"
#include "game/play/level_data.h"

namespace tavik {

class TWorldData;
using WorldPtr = std::shared_ptr<TWorldData>;

class TWorldData {
 public:
  // Loads the world's media; run when the world starts.
  std::function<int()> Initialize = DummyCall;
  // Drops media the world does not hold itself; run by ClearWorld.
  std::function<int()> Clear = DummyCall;
  // Run when the world's first level starts.
  std::function<int()> WorldStart = DummyCall;
  // Run at the world's end; returns how long that end takes, in ms.
  std::function<int()> WorldEnd = DummyCall;
  std::shared_ptr<vexel::TAudio> WorldVoice;
  // Text key of the banner shown at the world's end.
  std::string WorldMotivationWords;
  std::shared_ptr<vexel::TAudio> WorldMotivationVoice;
  std::shared_ptr<vexel::TAudio> WorldMusic;
  vexel::VexelTilePtr WorldBackground;
  vexel::RGBColor ToxicRGB{0, 255, 0};
  vexel::RGBColor FreezeRGB{0, 0, 255};
  // Slot 0 stays empty; levels from slot 1 in play order.
  std::vector<LevelPtr> LevelIndex{nullptr};

  // A world with the defaults, appended to the game's world list.
  static WorldPtr New();
  static int DummyCall();

  void InitializeWorld();
  // Drops the world's sounds and its background's sheet, then runs Clear
  // and the Clear of every level.
  void ClearWorld();
  // The sound setters raise the audio manager's and the loader's errors
  // for a missing sound. A sound, music or background still set is let go
  // before its replacement is made.
  void SetVoice(const std::string& source, float volume);
  void SetMotivationVoice(const std::string& source, float volume);
  void SetMusic(const std::string& source, float volume);
  void SetMotivationWords(const std::string& key);
  // A background tiled from the picture, turned on its side and centred on
  // the screen. Raises the sheet loader's error for a missing picture.
  void SetBackground(const std::string& source);
  void SetToxicColor(int r, int g, int b);
  void SetFreezeColor(int r, int g, int b);
  void AddLevel(const LevelPtr& level);
  // Raises a vexel::Error for an i outside 1 to the number of levels.
  const LevelPtr& Level(int i) const;

 private:
  // The background's sheet is removed and the background forgotten.
  void DropBackground();
};

}  // namespace tavik
