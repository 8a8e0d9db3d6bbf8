/*
 * Runs a name entry for a finished game's score. Initialize builds the letter grid and OK once,
 * and Open and Closed put the screen up and take it down around them. TakeInput queues each press
 * with its field, and Update lets one queued press act per pending command by setting "CLICKING"
 * with a ClickIt action. SaveScorex fades the screen and may start the online worker; its delayed
 * Saving step collects the answer and arms CloseInGameEscape. UserName, MenuCursor and SaveResult
 * are shared with the rest of the shell.
 */
#include "game/shell/in_game_score_entry.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/global_timer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/platform/text.h"
#include "engine/platform/thread.h"
#include "engine/images/sprite.h"
#include "engine/images/vexel_shape.h"
#include "game/play/game_loop.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/shell/in_game_escape.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/menu_effects.h"
#include "game/shell/menu_values.h"
#include "game/shell/program_values.h"
#include "game/shell/settings.h"
#include "game/shell/text_table.h"
#include "online/score_service.h"

namespace tavik {

namespace {

namespace platform = vexel::platform;

constexpr int kForever = -1;
constexpr int kBackdropLayer = 5;
constexpr int kTextLayer = 6;
// TypedField relies on this order: a letter's index is its offset from 'A', and "<" is last, so
// kLetterCount must stay the string's length.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ<";
constexpr int kLetterCount = 27;
constexpr std::size_t kLongestName = 15;
constexpr std::size_t kShortestName = 3;
constexpr int kColumns = 20;
// A typed key acts sooner than a click.
constexpr int kTypedDelay = 100;
// A held click acts as the menus' clicks do.
constexpr int kClickDelay = 300;
// The following delays are in ms: OK's step waits a second, and the answer stays four seconds
// before the entry closes.
constexpr int kClickSoundDelay = 100;
constexpr int kSavingDelay = 1000;
constexpr int kAnswerTime = 4000;

// 0xAARRGGBB, as the shape's colours are packed.
constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // Each part must be below 256 or it spills into the next byte; Argb(255, 255, 128, 192) packs to
  // 0xFFFF80C0.
  return a << 24 | r << 16 | g << 8 | b;
}

// The first player's score, or 0 when there is no player or no score object.
int PlayerScore() {
  const auto player = TPlayer::PlayerList().First();
  return player && player->Score ? player->Score->Value() : 0;
}

// Every running effect is cleared first, so the entity only fades to alpha 0 over duration ms.
void FadeOut(const vexel::EntityPtr& entity, int duration) {
  entity->Fx_Clear("ALL");
  entity->Fx_AlphaFade(0, duration, 0);
}

// The field of a typed character; null for any other character.
TextFieldPtr TypedField(const InGameScoreEntry& entry, int code) {
  // Before Initialize has filled Chars, every key gives null.
  if (entry.Chars.size() < kLetterCount) return nullptr;
  // Upper and lower case reach the same field: 'c' and 'C' both give Chars[2].
  if (code >= 'A' && code <= 'Z') return entry.Chars[code - 'A'];
  if (code >= 'a' && code <= 'z') return entry.Chars[code - 'a'];
  // Code 8 (Backspace) maps to the "<" field and 13 (Enter) to OK.
  if (code == 8) return entry.Chars.back();
  if (code == 13) return entry.Button;
  return nullptr;
}

// A rippling text of the menu font on the text layer, centred at x 512,
// transparent until faded in.
vexel::TextPtr RippleText(const std::string& content, int lineSpace, float y, float scale) {
  auto text = vexel::TText::New();
  text->AttachToLayer(kTextLayer);
  text->Position(512, y);
  if (scale != 1) text->Scale(scale);
  text->Alpha(0);
  text->Font = MenuFont;
  text->SetText(lineSpace, content, 9);
  text->Fx_Ripple(10, 4, 0.3f, kForever, 0);
  return text;
}

}  // namespace

int InGameScoreEntry::Initialize() {
  VoiceSound = vexel::CreateSound(ResourcePrefix + "media\\game\\audio\\performance_recorded.ogg", 0.5f);
  vexel::TLoader::ClearAll();
  Fields->MouseOver = FX_ScoreEntryFieldOver;
  Fields->MouseClick = FX_ScoreEntryFieldClick;
  Chars.clear();
  for (int i = 0; i < kLetterCount; ++i) {
    auto field = AddField(std::string(1, kLetters[i]), SelectChar);
    // Three rows of nine, 55 apart: i = 10 sits in column 1 of row 1 at (347, 555), and i = 26
    // ("<") at (732, 610).
    field->SetPosition(static_cast<float>(292 + (i % 9) * 55), static_cast<float>((i / 9) * 55 + 500));
    Chars.push_back(field);
  }
  Button = AddField(GetText("OK"), SaveScorex);
  Button->SetPosition(512, 718);
  return 0;
}

int InGameScoreEntry::Remove() {
  if (Fields) Fields->Remove();
  Fields = nullptr;
  vexel::DropAudio(VoiceSound);
  TemporalSprites = nullptr;
  PlayerName = nullptr;
  Button = nullptr;
  Chars.clear();
  PendingSave = nullptr;
  HeldPresses.clear();
  return 0;
}

int InGameScoreEntry::Open(int delay) {
  TemporalSprites = std::make_shared<std::vector<vexel::EntityPtr>>();
  // The mouse goes to the screen's middle before the cursor is made.
  platform::MoveMouse(512, 384);
  MenuCursor = MakeMenuCursor(delay);
  TemporalSprites->push_back(MenuCursor);

  auto text = [&](const std::string& content, float y, float scale) {
    auto line = RippleText(CenterText(content), 0, y, scale);
    line->Fx_AlphaFade(1, 500, delay);
    TemporalSprites->push_back(line);
    return line;
  };
  text(GetText("YOUR SCORE:"), 150, 1);
  text(std::to_string(PlayerScore()), 200, 0.9f);
  text(GetText("YOUR NAME:"), 300, 1);
  // PlayerName is kept so SelectChar can reset its text as the name changes.
  PlayerName = text(UserName, 350, 0.9f);

  // At y 555 and 185 high, the backdrop lies behind all three letter rows (500 to 610).
  auto backdrop = vexel::VexelShape::LoadGradient(1024, 185, Argb(255, 255, 255, 255), Argb(255, 255, 128, 192));
  backdrop->Position(512, 555);
  // It stays hidden and transparent until delay, then fades to half opacity over 200 ms.
  backdrop->Hide();
  backdrop->Alpha(0);
  backdrop->AttachToLayer(kBackdropLayer);
  backdrop->Fx_AutoShow(delay);
  backdrop->Fx_AlphaFade(0.5f, 200, delay);
  TemporalSprites->push_back(backdrop);

  Fields->Initialize(delay);
  // Keys, clicks and held presses from before the screen opened are dropped, so none of them acts
  // on the entry.
  platform::FlushKeys();
  platform::FlushMouse();
  HeldPresses.clear();
  return 0;
}

void InGameScoreEntry::TakeInput() {
  // Every press waits its turn with the field it was made on, wherever the
  // pointer has gone since and whatever step is pending.
  for (const platform::Press& press : platform::TakePresses(1)) {
    if (press.typed != 0) {
      if (const TextFieldPtr field = TypedField(*this, press.typed)) HeldPresses.push_back({field, true});
    } else if (MenuCursor) {
      const TextFieldPtr field =
          Fields->FieldAt(static_cast<float>(press.point.x), static_cast<float>(press.point.y));
      if (field) HeldPresses.push_back({field, false});
    }
  }
  // The frame's clicks were taken above, so the base menu's own click test sees none.
  FrameClicks.clear();
}

int InGameScoreEntry::Update(int) {
  if (MenuCursor) FX_CursorStars(MenuCursor);
  // Escape only works while an escape menu exists.
  if (platform::KeyHit(platform::kKeyEscape) != 0 && ActiveEscapeMenu) {
    const int t0 = platform::Millisecs();
    TGameWorld::PauseAll();
    // MenuCursor is shared with the escape menu, so the entry's cursor is put back after Run
    // returns.
    const vexel::SpritePtr cursor = MenuCursor;
    if (vexel::WindowedMode == 1) RemoveClampHook();
    ActiveEscapeMenu->Run(0);
    if (vexel::WindowedMode == 1) AddClampHook();
    MenuCursor = cursor;
    TGameWorld::ResumeAll();
    // A pending step comes that much later.
    CommandTimer += platform::Millisecs() - t0;
    // Leaving the game from the escape menu replaces any pending step with an immediate close,
    // which returns -1.
    if (GameState == "ESCAPE GAME") {
      SetCommand("CLICKING", 0);
      ClickIt = CloseInGameEscape;
    }
  }
  // The loop stops as soon as SetCommand names a command. If "AB" is typed at once, A acts with a
  // 100 ms step, and B waits for a later Update with no command pending.
  while (CommandName.empty() && !HeldPresses.empty()) {
    const HeldPress press = HeldPresses.front();
    HeldPresses.pop_front();
    const TextFieldPtr& field = press.field;
    // A click held past the moment the fields stopped taking clicks is void.
    if (!press.typed && Fields->MouseClickEnabled != 1) continue;
    if (Cheats) Cheats->AddCode(field->Label);
    // Its step would only hold back the presses behind it.
    if (field != Button && !NameTakes(field->Label)) continue;
    // SelectChar reads the field from here when the step runs.
    FieldClicked = field;
    // Both text effects are cleared so the click effect starts fresh.
    field->Text->Fx_Clear("ALL");
    field->TextBright->Fx_Clear("ALL");
    // Neither a key nor a click made on its own point needs the cursor
    // on the field; it eases back once the cursor is elsewhere.
    field->Overlay = 1;
    // This is FX_ScoreEntryFieldClick, set in Initialize.
    Fields->MouseClick(*field);
    // A key waits 100 ms and a click 300 ms before the field's action runs.
    SetCommand("CLICKING", press.typed ? kTypedDelay : kClickDelay);
    ClickIt = field->Click;
    if (ButtonSound) ButtonSound->Play(press.typed ? kTypedDelay : kClickSoundDelay);
  }
  return 0;
}

int InGameScoreEntry::Closed() {
  if (Fields) {
    for (const auto& field : Fields->Fields) {
      // Fields whose text was already removed are skipped.
      if (field->Text->Removed() != 0) continue;
      // Each field's text and bright text are detached from their layers but kept, so the next
      // Open can show the same fields again.
      for (const vexel::EntityPtr& text : {vexel::EntityPtr(field->Text), vexel::EntityPtr(field->TextBright)}) {
        if (const auto layer = text->_Layer.lock()) layer->Detach(text.get());
        text->_Layer.reset();
      }
    }
    Fields->Hide();
    Fields->ResetFX();
  }
  if (TemporalSprites) {
    for (const auto& entity : *TemporalSprites) entity->Remove();
    TemporalSprites->clear();
  }
  TemporalSprites = nullptr;
  PendingSave = nullptr;
  HeldPresses.clear();
  MenuCursor = nullptr;
  return 0;
}

int InGameScoreEntry::CloseInGameEscape(TGameMenu& menu) {
  // Keys are flushed after closing, so nothing pressed during the entry is left in the queue.
  menu.Closed();
  platform::FlushKeys();
  return GameState == "ESCAPE GAME" ? -1 : 1;
}

int InGameScoreEntry::SelectChar(TGameMenu& menu) {
  auto& entry = static_cast<InGameScoreEntry&>(menu);
  if (!entry.FieldClicked) return 0;
  const std::string& label = entry.FieldClicked->Label;
  // The check is repeated when the action runs, so pop_back never meets an empty name.
  if (!NameTakes(label)) return 0;
  if (label == "<") {
    UserName.pop_back();
  } else {
    UserName += label;
  }
  // The shown name is padded again after each change.
  if (entry.PlayerName) entry.PlayerName->SetText(0, CenterText(UserName), 9);
  return 0;
}

bool InGameScoreEntry::NameTakes(const std::string& label) {
  // For a name of 15 letters, "<" is taken and any letter is not; for an empty name it is the
  // other way round.
  if (label == "<") return !UserName.empty();
  // A stored name may be longer than the entry allows; it takes no letter
  // then either.
  return UserName.size() < kLongestName;
}

std::string InGameScoreEntry::CenterText(const std::string& text) {
  const int n = static_cast<int>(text.size());
  // For "BOB", pad is int(17 * 0.5) = 8 and rest is 9; for 25 characters, pad is int(-2.5) = -2
  // and rest is -3, and both clamp to 0.
  const int pad = static_cast<int>((kColumns - n) * 0.5);
  const int rest = kColumns - pad - n;
  return std::string(pad > 0 ? pad : 0, ' ') + text + std::string(rest > 0 ? rest : 0, ' ');
}

int InGameScoreEntry::SaveScorex(TGameMenu& menu) {
  auto& entry = static_cast<InGameScoreEntry&>(menu);
  // With a name under three letters, or a closed screen, OK does nothing.
  if (UserName.size() < kShortestName || !entry.TemporalSprites) return 0;
  for (const auto& entity : *entry.TemporalSprites) FadeOut(entity, 500);

  // A copy of OK's text becomes "SAVING SCORE..." in the same place. It is pushed last because
  // Saving takes TemporalSprites->back() as the text for its answer.
  auto saving = std::static_pointer_cast<vexel::TText>(entry.Button->Text->Copy());
  saving->SetText(0, GetText("SAVING SCORE..."), 9);
  saving->Fx_ColorFade({0, 255, 0}, 300, 0);
  saving->Fx_ScaleTo(1.3f, 1.2f, 11, 11, 1000, 0);
  entry.TemporalSprites->push_back(saving);

  // Held clicks are void from here on (see Update).
  entry.Fields->MouseClickEnabled = 0;
  entry.Button->Hide();
  for (const auto& field : entry.Chars) {
    FadeOut(field->Text, 500);
    FadeOut(field->TextBright, 500);
  }
  MenuCursor = nullptr;
  entry.SetCommand("CLICKING", kSavingDelay);
  entry.ClickIt = Saving;

  // Any earlier save is dropped before the new one starts.
  entry.PendingSave = nullptr;
  if (OnlineMode == 1) {
    auto save = std::make_shared<TOnlineSave>(vexel::Lower(UserName), online::CurrentScoreClientState());
    entry.PendingSave = save;
    // The worker holds its own shared_ptr, so the save stays alive even after PendingSave is
    // reset.
    platform::StartThread([save](void*) { ThreadSaving(save); }, nullptr);
  }
  return 0;
}

void InGameScoreEntry::ThreadSaving(const std::shared_ptr<TOnlineSave>& save) {
  bool saved = false;
  // Three tries, with waits of 10, 20 and 30 ms after each failed one.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    saved = online::SaveHighscore(save->Name, true, save->Client);
    if (saved) break;
    // On the worker's own clock: the platform's belongs to the main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
  }
  // The result is handed to the main thread, which waits in Saving.
  save->Publish(saved ? 1 : 0);
}

int InGameScoreEntry::Saving(TGameMenu& menu) {
  auto& entry = static_cast<InGameScoreEntry&>(menu);
  entry.Fields->Hide();
  entry.Fields->ResetFX();
  if (OnlineMode == 1) {
    // The game stands still while the main thread waits; no frame is drawn.
    TGameWorld::PauseAll();
    // Without a pending save the result is 0; otherwise the main thread waits at most WaitLimit
    // for the worker.
    SaveResult = entry.PendingSave ? entry.PendingSave->Wait(TOnlineSave::WaitLimit()) : 0;
    vexel::TGlobalTimer::UpdateTiming();
    TGameWorld::ResumeAll();
  } else {
    SaveResult = LocalScoreTable ? LocalScoreTable->SaveLocalScore(UserName, PlayerScore()) : 0;
  }
  // The save is finished with, so it is released.
  entry.PendingSave = nullptr;

  // Without any entity there is no answer text, and no closing step is set.
  if (!entry.TemporalSprites || entry.TemporalSprites->empty()) return 0;
  // This is the "SAVING SCORE..." text from SaveScorex.
  auto answer = std::static_pointer_cast<vexel::TText>(entry.TemporalSprites->back());
  if (SaveResult == 1) {
    answer->Fx_AlphaFade(0, 800, 0);
    if (entry.VoiceSound) entry.VoiceSound->Play(500);
    // It outlives the entry by a second.
    auto saved = RippleText(GetText("SCORE SAVED"), 50, 384, 0.7f);
    // The text fades in at 500 ms, starts fading out at 4000 ms and is removed at 5000 ms. It is
    // not in TemporalSprites, so Closed leaves it.
    saved->Fx_AlphaFade(1, 500, 500);
    saved->Fx_AlphaFade(0, 1000, 4000);
    saved->Fx_AutoRemove(5000);
  } else {
    // On failure the same text turns red and shrinks.
    answer->SetText(0, GetText("SCORE NOT SAVED"), 9);
    answer->Fx_ColorFade({200, 0, 0}, 300, 0);
    answer->Fx_ScaleTo(0.7f, 0.8f, 11, 11, 1000, 0);
  }
  // After four seconds CloseInGameEscape ends the entry.
  entry.SetCommand("CLICKING", kAnswerTime);
  entry.ClickIt = CloseInGameEscape;
  return 0;
}

}  // namespace tavik
