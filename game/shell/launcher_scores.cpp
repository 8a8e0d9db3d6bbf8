// The launcher's high-score page: both top-ten lists side by side, the
// online one left and the local one right, and the worker that fills them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/launcher/gui_tabber.h"
#include "engine/launcher/pixmap_helpers.h"
#include "engine/platform/numbers.h"
#include "engine/platform/text.h"
#include "game/shell/launcher.h"
#include "game/shell/program_values.h"
#include "game/shell/score_table.h"
#include "game/shell/text_table.h"
#include "online/service_settings.h"

namespace tavik {
namespace {

using vexel::PastePixmapBlend;
using vexel::platform::PixmapPtr;

std::uint32_t Rgb(const std::array<int, 3>& c) {
  return static_cast<std::uint32_t>((c[0] << 16) | (c[1] << 8) | c[2]);
}

// One line of a text key, white, centred on (x, y).
void PasteCentredText(const std::string& key, float x, float y, const PixmapPtr& target) {
  const PixmapPtr text = vexel::TintPixmap(
      LauncherMenu->Font->GetTextPixels(2, GetText(key), 0.4f, 0.4f), 0xffffff);
  PastePixmapBlend(text, vexel::Trunc(x - static_cast<float>(text->Width()) * 0.5f),
                   vexel::Trunc(y - static_cast<float>(text->Height()) * 0.5f), target, true);
}

// Where the score band of the page holds its pill and its "LOCAL" heading.
constexpr int kPillTop = 6, kPillHeight = 42;
constexpr int kPillInsideLeft = 30, kPillInsideRight = 290;
constexpr int kBlankColumn = 150;
constexpr int kLocalLeft = 182, kLocalWidth = 97;

// A build without a score service has one table: the band keeps only its
// "LOCAL" heading, moved to the middle over the pill's plain inside.
void OneTableBand(const PixmapPtr& page) {
  const PixmapPtr blank = page->Window(kBlankColumn, kPillTop, 1, kPillHeight)->Copy();
  const PixmapPtr heading = page->Window(kLocalLeft, kPillTop, kLocalWidth, kPillHeight)->Copy();
  for (int x = kPillInsideLeft; x < kPillInsideRight; ++x) page->Paste(*blank, x, kPillTop);
  page->Paste(*heading, 160 - kLocalWidth / 2, kPillTop);
}

}  // namespace

void TSplash::LoadHighscore(void*) {
  // Held here, so a table dropped while the worker still fills it lives on
  // until the worker is done with it.
  const std::shared_ptr<TScoreTable> online = OnlineScoreTable;
  const std::shared_ptr<TScoreTable> local = LocalScoreTable;
  // A build without a score service has no online list to ask for.
  if (online && online::HasScoreService()) TScoreTable::LoadHighScores(*online);
  if (local) TScoreTable::LoadHighScores(*local);
}

PixmapPtr TSplash::BuildScoreList(const TScoreTable& table, const std::array<int, 3>& nameColour,
                                  const std::array<int, 3>& scoreColour, int set, float xFraction,
                                  const PixmapPtr& target) {
  const vexel::FontPtr& font = LauncherMenu->Font;
  int n = 0;
  for (const auto& entry : table.List()) {
    const PixmapPtr row = vexel::platform::CreatePixmap(160, 14);
    row->Clear(0);
    // At most what the table's name column holds: an edited database or a
    // service reply cannot make a picture as wide as a huge name.
    const std::string shown = entry->Name().substr(0, kNameColumnSize);
    const PixmapPtr name = vexel::TintPixmap(
        font->GetTextPixels(set, vexel::Upper(shown), 0.4f, 0.4f), Rgb(nameColour));
    PastePixmapBlend(name, 34, 0, row, true);

    std::vector<int> digits{15};
    font->SetFixedWidth(digits);
    const PixmapPtr score = vexel::TintPixmap(
        font->GetTextPixels(0, std::to_string(entry->Score()), 0.4f, 0.4f), Rgb(scoreColour));
    PastePixmapBlend(score, 160 - score->Width() - 34, 0, row, true);
    std::vector<int> none;
    font->SetFixedWidth(none);

    PastePixmapBlend(row, vexel::Trunc(320 * xFraction - 80),
                     vexel::Trunc(static_cast<float>(68 + 11 * n - 7)), target, true);
    ++n;
  }
  return target;
}

void TSplash::UpdateHiscoreMenu() {
  LauncherMenu->Font->SetCharset(2);
  const PixmapPtr pixmap = LauncherMenu->Screen1->Copy();
  constexpr std::array<int, 3> kName{255, 255, 255};
  constexpr std::array<int, 3> kScore{128, 16, 128};

  if (!online::HasScoreService()) {
    // No server exists to be offline: the page is the local table's alone.
    OneTableBand(pixmap);
    if (!LocalScoreTable || LocalScoreTable->Count() == 0) {
      PasteCentredText("NO ENTRIES", 160, 110, pixmap);
    } else {
      BuildScoreList(*LocalScoreTable, kName, kScore, 2, 0.5f, pixmap);
    }
  } else if (!OnlineScoreTable || OnlineScoreTable->Count() == 0) {
    PasteCentredText("SERVER OFFLINE1", 89.6f, 97, pixmap);
    PasteCentredText("SERVER OFFLINE2", 89.6f, 110, pixmap);
    PasteCentredText("SERVER OFFLINE3", 89.6f, 123, pixmap);
  } else {
    BuildScoreList(*OnlineScoreTable, kName, kScore, 2, 0.28f, pixmap);
  }
  if (online::HasScoreService()) {
    if (!LocalScoreTable || LocalScoreTable->Count() == 0) {
      PasteCentredText("NO ENTRIES", 230.4f, 110, pixmap);
    } else {
      BuildScoreList(*LocalScoreTable, kName, kScore, 2, 0.72f, pixmap);
    }
  }

  LauncherMenu->Font->SetCharset(1);
  LauncherMenu->Tabber("HISCOREMENU")->Pixmap = pixmap;
}

}  // namespace tavik
