/*
 * Implements the loading and release of one world's media. Each setter drops the old object before
 * making the new one and then calls TLoader::ClearAll. ClearWorld lets go of everything and then
 * runs the world's Clear action and those of its levels. Level reads the 1-based LevelIndex.
 */
#include "game/play/world_data.h"

#include "engine/audio/audio.h"
#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "engine/platform/error.h"
#include "game/play/game_world.h"

namespace tavik {

// Registers with TGameWorld before returning, so a world's place in the game's list is fixed when
// it is made.
WorldPtr TWorldData::New() {
  auto world = std::make_shared<TWorldData>();
  TGameWorld::AddWorld(world);
  return world;
}

// Default for every action: does nothing and returns 0.
int TWorldData::DummyCall() { return 0; }

void TWorldData::InitializeWorld() { Initialize(); }

void TWorldData::ClearWorld() {
  vexel::DropAudio(WorldVoice);
  vexel::DropAudio(WorldMotivationVoice);
  vexel::DropAudio(WorldMusic);
  DropBackground();
  Clear();
  // Slot 0 holds nullptr, hence the null check.
  for (const auto& level : LevelIndex) {
    if (level) level->Clear();
  }
}

void TWorldData::DropBackground() {
  // Nothing to do if no background was set or it was already dropped.
  if (!WorldBackground) return;
  if (WorldBackground->ImageSheet) WorldBackground->ImageSheet->Remove();
  WorldBackground = nullptr;
}

void TWorldData::SetVoice(const std::string& source, float volume) {
  vexel::DropAudio(WorldVoice);
  WorldVoice = vexel::CreateSound(source, volume);
  vexel::TLoader::ClearAll();
}

void TWorldData::SetMotivationVoice(const std::string& source, float volume) {
  vexel::DropAudio(WorldMotivationVoice);
  WorldMotivationVoice = vexel::CreateSound(source, volume);
  vexel::TLoader::ClearAll();
}

void TWorldData::SetMusic(const std::string& source, float volume) {
  vexel::DropAudio(WorldMusic);
  WorldMusic = vexel::CreateMusic(source, volume);
  vexel::TLoader::ClearAll();
}

void TWorldData::SetMotivationWords(const std::string& key) { WorldMotivationWords = key; }

void TWorldData::SetBackground(const std::string& source) {
  // A world started again loads its background again.
  DropBackground();
  auto tile = vexel::VexelTile::New();
  tile->SetImageSheet(vexel::LoadImageSheet("BACKGROUNDSHEET", source, 2, 0));
  tile->ToTile(768, 1228.8f, 0);
  tile->Position(512, 384);
  tile->ImageRotation(-90);
  WorldBackground = tile;
}

void TWorldData::SetToxicColor(int r, int g, int b) { ToxicRGB = {r, g, b}; }

void TWorldData::SetFreezeColor(int r, int g, int b) { FreezeRGB = {r, g, b}; }

void TWorldData::AddLevel(const LevelPtr& level) { LevelIndex.push_back(level); }

const LevelPtr& TWorldData::Level(int i) const {
  // Slot 0 and indices at or past the vector's size are rejected. With five levels the vector has
  // six entries, so 1 to 5 pass.
  if (i < 1 || i >= static_cast<int>(LevelIndex.size())) {
    throw vexel::Error(" [TWorldData.Level] No level " + std::to_string(i) + ".");
  }
  return LevelIndex[i];
}

}  // namespace tavik
