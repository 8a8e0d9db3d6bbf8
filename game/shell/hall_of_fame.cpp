// The main menu's hall of fame: the texts of the current score table, built
// below the screen and slid up over the fields on request.
#include <string>

#include "engine/scene/layer.h"
#include "engine/platform/text.h"
#include "game/shell/main_menu.h"
#include "game/shell/menu_values.h"
#include "game/shell/program_values.h"
#include "game/shell/score_table.h"
#include "game/shell/settings.h"
#include "game/shell/text_table.h"

namespace tavik {
namespace {

constexpr int kScoreLayer = 5;
constexpr int kFieldLayer = 6;
// The rows wait below the bottom edge until the hall of fame slides in.
constexpr float kOffScreen = 768;
constexpr float kHeadingY = 280;
constexpr float kFirstRowY = 340;
constexpr float kRowSpacing = 0.8f;
constexpr float kRowScale = 0.85f;
constexpr float kNameX = 153.6f;
constexpr float kScoreX = 870.4f;
// Pixels of the font kept free between a name and its score.
constexpr int kNameGap = 24;
// Centred, left- and right-aligned, each with a shadow.
constexpr int kCentred = 9;
constexpr int kLeft = 10;
constexpr int kRight = 12;

float RowY(int row) {
  const float height = MenuFont ? static_cast<float>(MenuFont->_Height) : 0;
  return kFirstRowY + static_cast<float>(row) * height * kRowSpacing;
}

}  // namespace

int MainMenu::BuildScoreTable() {
  if (ScoreSprites) {
    for (const auto& text : *ScoreSprites) {
      text->Remove();
      if (TemporalSprites) std::erase(*TemporalSprites, vexel::EntityPtr(text));
    }
  }
  ScoreSprites = std::make_shared<std::vector<vexel::TextPtr>>();

  vexel::TextPtr heading = vexel::TText::New();
  heading->Font = MenuFont;
  heading->Hide();
  heading->Position(512, kOffScreen);
  heading->SetText(0, GetText("HALL OF FAME"), kCentred);
  heading->AttachToLayer(kScoreLayer);
  ScoreSprites->insert(ScoreSprites->begin(), heading);
  if (TemporalSprites) TemporalSprites->push_back(heading);

  const auto& table = OnlineMode == 1 ? OnlineScoreTable : LocalScoreTable;
  if (table && !table->List().empty()) BuildScoreList(*table);
  return 0;
}

int MainMenu::BuildScoreList(const TScoreTable& table) {
  int row = 0;
  for (const auto& entry : table.List()) {
    const float y = RowY(row) + kOffScreen;
    auto add = [&](float x, const std::string& label, int flags) {
      vexel::TextPtr text = vexel::TText::New();
      text->Font = MenuFont;
      text->Hide();
      text->Position(x, y);
      text->SetText(0, label, flags);
      text->Scale(kRowScale);
      text->AttachToLayer(kScoreLayer);
      ScoreSprites->insert(ScoreSprites->begin(), text);
      if (TemporalSprites) TemporalSprites->push_back(text);
      return text;
    };
    // A name from a reply can be any length; the row shows what the name
    // column holds, as the launcher's page does, and no more than ends
    // before the score.
    std::string name = vexel::Upper(entry->Name().substr(0, kNameColumnSize));
    const vexel::TextPtr shown = add(kNameX, name, kLeft);
    const vexel::TextPtr score = add(kScoreX, std::to_string(entry->Score()), kRight);
    const float room = kScoreX - kNameX - static_cast<float>(score->TextWidth + kNameGap) * kRowScale;
    while (!name.empty() && static_cast<float>(shown->TextWidth) * kRowScale > room) {
      name.pop_back();
      shown->SetText(0, name, kLeft);
    }
    ++row;
  }
  return 0;
}

int MainMenu::ShowScore() {
  Fields->MouseClickEnabled = 0;
  vexel::LayerPtr fields = vexel::tLAYER::Get(kFieldLayer);
  fields->Fx_Clear("ALL");
  fields->Fx_AlphaFade(0, 500, 0);
  fields->Fx_AutoHide(500);

  for (const auto& text : *ScoreSprites) {
    text->Show();
    text->Fx_Clear("ALL");
  }
  // ScoreSprites runs from the last row up to the heading at its end.
  const int rows = (static_cast<int>(ScoreSprites->size()) - 1) / 2;
  ScoreSprites->back()->Fx_MoveTo(ScoreSprites->back()->_X, kHeadingY, 2, 2, 1000, 0);
  for (int r = 0; r < rows; ++r) {
    const int score = static_cast<int>(ScoreSprites->size()) - 2 - 2 * r;
    for (int i : {score, score - 1}) {
      auto& text = (*ScoreSprites)[i];
      text->Fx_MoveTo(text->_X, RowY(r), 2, 2, 1100 + 100 * r, 0);
    }
  }
  return 0;
}

int MainMenu::HideScore() {
  SetCommand("CLICKING", 500);
  ClickIt = EnableFields;
  vexel::LayerPtr fields = vexel::tLAYER::Get(kFieldLayer);
  fields->Show();
  fields->Fx_Clear("ALL");
  fields->Fx_AlphaFade(1, 500, 0);
  for (const auto& text : *ScoreSprites) {
    text->Fx_Clear("ALL");
    text->Fx_MoveTo(text->_X, text->_Y + kOffScreen, 5, 5, 1500, 0);
    text->Fx_AutoHide(1500);
  }
  return 0;
}

}  // namespace tavik
