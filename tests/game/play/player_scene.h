// A level's playfield with the real creature: the enemy scene's road, the
// built resource pack's font, logo, weapon and enemy pictures and the skin
// sounds loaded, the two skins defined as the start-up does, and one
// player set up as the attract cycle and a game's start leave it: ring on
// layer 3 following the mouse, creature on layer 2 wearing "TAVIK", nine
// points of energy. Frame runs the road, then the players and the enemies,
// in the order of the world's update.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "engine/resources/pack.h"
#include "engine/platform/input.h"
#include "game/play/enemy_bonus_frames.h"
#include "game/play/item.h"
#include "game/play/player_skin.h"
#include "game/play/skin_definitions.h"
#include "game/play/skin_values.h"
#include "game/play/world_data.h"
#include "game/shell/load_font_image.h"
#include "game/shell/program_values.h"
#include "tests/game/play/enemy_scene.h"
#include "tests/support/screenshot.h"

namespace tavik::testing {

class PlayerScene : public EnemyScene {
 protected:
  PlayerScene() {
    vexel::platform::EnablePolledInput();
    if (!vexel::TPack::Pack("media")) vexel::TPack::AddPack(vexel::testing::BuiltPackPath());
    vexel::ResetLoader();
    ResourcePrefix = "Packed::";
    for (const char* file : {"image\\font_tavik.png", "image\\tavik_logo.png", "image\\power_ups.png",
                             "image\\enemy_bonus.png", "image\\background_world_1.png",
                             "audio\\tavik_hit.ogg",
                             "audio\\tavik_dying.ogg", "audio\\berserk_on.ogg",
                             "audio\\berserk_off.ogg"}) {
      vexel::TLoader::ToLoad("GAME", Media(file));
    }
    vexel::TLoader::LoadAll("GAME", false);

    GameFont = LoadFontImage(Media("image\\font_tavik.png"), 130,
                             "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xA1\xBF\xB4\xA8\xAF<",
                             54, 54);
    LogoSheet = vexel::LoadImageSheet("LOGOSHEET", Media("image\\tavik_logo.png"), 2, 1);
    LogoSheet->SetMidHandle();
    LogoSheet->SetImage("HEARTIMAGE", 128, 256, 64, 64);
    UseRealEnemyPictures();

    TPlayerSkin::SkinList().Clear();
    DefineSkins();

    player = TPlayer::New();
    player->Initialize();
    player->SetSkin("TAVIK", nullptr);
    player->Ring->AttachToLayer(3);
    player->Sprite->AttachToLayer(2);
    player->Sprite->Show();
    player->Life->SetPosition(35, 32, 2);
    player->Life->Reset();
    player->RingShow(0, 0);
  }

  ~PlayerScene() override {
    if (player) player->Remove();
    TPlayer::PlayerList().Clear();
    TPlayerSkin::SkinList().Clear();
    TItem::ItemList.Clear();
    GameFont = nullptr;
    LogoSheet = nullptr;
    WeaponSheet = nullptr;
    PlayerSheet = nullptr;
    for (auto* sound : {&TavikHitSound, &TavikDyingSound, &BerserkOnSound, &BerserkOffSound}) {
      vexel::DropAudio(*sound);
    }
    vexel::ResetLoader();
    ResourcePrefix.clear();
  }

  static std::string Media(const std::string& file) {
    return ResourcePrefix + "media\\game\\" + file;
  }

  // One frame of the game: the road, then the players and the enemies.
  void Frame(int ms = 16) {
    driver_.Frame(ms);
    TPlayer::UpdateAll();
    TEnemy::UpdateAll();
    vexel::TAudio::UpdateAll();
  }

  void Frames(int count, int ms = 16) {
    for (int i = 0; i < count; ++i) Frame(ms);
  }

  // Game frames of 16 ms (the last one shorter) until ms have passed.
  void Play(int ms) {
    for (; ms > 16; ms -= 16) Frame(16);
    if (ms > 0) Frame(ms);
  }

  // The mouse (and so the ring, one frame later) at (x, y).
  void MouseAt(int x, int y) {
    driver_.System().MoveMouseTo(x, y);
    Frame();
  }

  // How often the device started the sound's sample.
  int SoundPlays(const std::shared_ptr<vexel::TAudio>& sound) const {
    int n = 0;
    for (const auto& record : audio_->RecordsOf(vexel::platform::AudioOperation::Kind::kPlay)) {
      n += sound && sound->Sound && record.operation.sample == sound->Sound->Sample() ? 1 : 0;
    }
    return n;
  }

  // Names of the frames the creature shows.
  std::vector<std::string> FrameNames() const {
    std::vector<std::string> names;
    for (const auto& frame : player->Sprite->ImageFrames) names.push_back(frame->Name);
    return names;
  }

  // A level in play as a picture shows it: world 1's floor on layer 1 and
  // the head-up display in, the score in the game font at the top right.
  // The world lives as long as the returned pointer.
  WorldPtr ShowWorldOne() {
    WorldPtr world = TWorldData::New();
    world->SetBackground(Media("image\\background_world_1.png"));
    world->WorldBackground->AttachToLayer(1);
    TGameWorld::OSD->FadeIn(0, 0);
    player->Score->SetFont(GameFont);
    player->Score->SetScoreStep(10);
    player->Score->SetPosition(1008, 40, 12);
    return world;
  }

  PlayerPtr player;

 private:
  void UseRealEnemyPictures() {
    sheet_ = vexel::LoadImageSheet("ENEMYBONUSSHEET", Media("image\\enemy_bonus.png"), 2, 1);
    sheet_->SetMidHandle();
    CutEnemyBonusFrames(*sheet_);
    for (const EnemyDataPtr& kind : TEnemy::EnemyTypes) kind->ImageSheet = sheet_;
  }
};

}  // namespace tavik::testing
