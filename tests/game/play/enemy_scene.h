// A level's playfield for the enemy tests: the frame road on the headless
// platform, the nine enemy kinds registered afresh and drawn from a sheet
// with the enemies' frame names, no live enemies or players, the game
// neither frozen nor paused, both generators seeded. Step runs one frame
// of the road and then the enemies, as the game's frame does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/global_timer.h"
#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/platform/headless/recording_audio_device.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/random.h"
#include "engine/images/sprite.h"
#include "game/play/bubble_behaviour.h"
#include "game/play/bullet.h"
#include "game/play/enemy.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "tests/support/frame_driver.h"
#include "tests/support/tone.h"

namespace tavik::testing {

class EnemyScene : public ::testing::Test {
 protected:
  EnemyScene() {
    vexel::platform::SeedRandom(20240611);
    audio_ = vexel::platform::headless::InstallRecordingAudio();
    vexel::TAudio::Start();
    TEnemy::RemoveAll();
    TEnemy::EnemyTypes.clear();
    TEnemy::PauseTime = 0;
    TPlayer::PlayerList().Clear();
    // Killed bubbles drop items: a scene starts and ends with none lying about.
    TItem::ItemList.Clear();
    TGameWorld::Mode = TGameWorld::RUNNING;
    TGameWorld::FreezeColor = -987654016;
    TGameWorld::New();
    TGameWorld::NextStateTime = 0;
    GameState.clear();
    BubbleHitSound = nullptr;
    BubbleExplodeSound = nullptr;
    ToxicExplodeSound = nullptr;
    ToxicTurnTime = 0;
    for (const vexel::ImageSheetPtr& sheet : vexel::ImageSheetList().Snapshot()) sheet->Remove();

    auto pixels = vexel::platform::CreatePixmap(512, 512);
    sheet_ = vexel::LoadImageSheet("ENEMYBONUSSHEET", pixels, -1, 0);
    for (const char* frame :
         {"TINYBUBBLE", "SMALLBUBBLE", "MEDIUMBUBBLE", "BIGBUBBLE", "TOXICBUBBLE", "TOXICBUB",
          "TOXICRAY", "SPOTLIGHT", "MOTTSBUBBLE", "MOTTSBULLETBUBBLE", "MOTTSTOXICBUBBLE",
          "MOTTSSMOKE1", "MOTTSSMOKE2", "MOTTSSMOKE3", "MOTTSSMOKE4", "MOTTSTOXICHOLE",
          "MOTTSTOXICWARP"}) {
      sheet_->SetImage(frame, 0, 0, 64, 64);
    }
    DefineEnemyKinds();
    for (const EnemyDataPtr& kind : TEnemy::EnemyTypes) kind->ImageSheet = sheet_;
  }

  ~EnemyScene() override {
    TEnemy::RemoveAll();
    TPlayer::PlayerList().Clear();
    TItem::ItemList.Clear();
    BubbleHitSound = nullptr;
    BubbleExplodeSound = nullptr;
    ToxicExplodeSound = nullptr;
    vexel::platform::InstallAudioDevice(nullptr);
  }

  void Step(int ms = 16) {
    driver_.Frame(ms);
    TEnemy::UpdateAll();
    vexel::TAudio::UpdateAll();
  }

  // A short tone on a channel of its own, whose plays the device records.
  static std::shared_ptr<vexel::TAudio> Tone() {
    return vexel::TAudio::NewAudio(
        vexel::platform::LoadSound(vexel::testing::MakeSine(22050, 440, 16000, 0.1), 0), 1.0f,
        nullptr, 0);
  }

  // The device's starts of the sound's channel, in order.
  std::vector<vexel::platform::headless::AudioRecord> PlayRecords(
      const std::shared_ptr<vexel::TAudio>& sound) const {
    std::vector<vexel::platform::headless::AudioRecord> plays;
    for (const auto& record : audio_->RecordsOf(vexel::platform::AudioOperation::Kind::kPlay)) {
      if (record.operation.channel == sound->Channel->Id()) plays.push_back(record);
    }
    return plays;
  }
  int Plays(const std::shared_ptr<vexel::TAudio>& sound) const {
    return static_cast<int>(PlayRecords(sound).size());
  }

  // Frames of 16 ms (the last one shorter) until ms have passed.
  void Run(int ms) {
    for (; ms > 16; ms -= 16) Step(16);
    if (ms > 0) Step(ms);
  }

  static int Now() { return vexel::TGlobalTimer::CurrentTime; }

  // A bubble of the kind at (x, y) with the heading, stepped until it has
  // grown in and can be hit.
  EnemyDataPtr GrownBubble(const EnemyDataPtr& kind, int x, int y, int angle) {
    EnemyDataPtr bubble = TEnemy::CreateBubble(x, y, kind, angle, 0, 1.0f);
    while (bubble->Sprite->Fx_Get("SCALETO")) Step();
    return bubble;
  }

  // A steering player wearing a skin of the radius, touch damage and hit
  // mode, with full energy, at (x, y).
  PlayerPtr AddPlayer(float x, float y, float radius = 20, int damage = 0, int hitMode = 4) {
    PlayerPtr player = TPlayer::New();
    player->Initialize();
    player->Sprite->AttachToLayer(2);
    player->Sprite->Show();
    player->Sprite->Position(x, y);
    player->Life->Value = 9;
    player->Skin = std::make_shared<TPlayerSkin>();
    player->Skin->Sheet = sheet_;
    player->Sprite->ImageSheet = sheet_;
    player->Skin->CollisionRadius = radius;
    player->Skin->Damage = damage;
    player->Skin->HitMode = hitMode;
    return player;
  }

  // A live shot at (x, y) that never expires.
  static BulletPtr AddBullet(float x, float y, int damage, int life, int hitMode, int points = 0,
                             float radius = 5) {
    auto bullet = std::make_shared<TBullet>();
    bullet->Damage = damage;
    bullet->Life = life;
    bullet->HitMode = hitMode;
    bullet->Points = points;
    bullet->CollisionRadius = radius;
    bullet->Duration = TSpriteData::kUnlimited;
    bullet->Sprite = vexel::TSprite::New()->AttachToLayer(3);
    bullet->Sprite->Position(x, y);
    return bullet;
  }

  static int Count(const EnemyDataPtr& kind) {
    int n = 0;
    TEnemy::EnemyList().ForEach([&](const EnemyDataPtr& e) { n += e->UID == kind->UID ? 1 : 0; });
    return n;
  }

  std::shared_ptr<vexel::platform::headless::RecordingAudioDevice> audio_;
  vexel::testing::FrameDriver driver_;
  vexel::ImageSheetPtr sheet_;
};

}  // namespace tavik::testing
