// Values the whole game shares, made by the start-up: the path prefix of
// every resource, the game's font, the two score tables, whether the
// score service's handshake succeeded, the player and the pick-up sound;
// and the enemy-and-item sheet, which every attract cycle makes again. Main thread only, except
// HandshakeOk, which the end-of-game reporter writes, and the tables,
// which guard themselves.
// Depends on engine/audio, engine/font_image, engine/image_sheet,
// game/shell/score_table.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/text/font_image.h"
#include "engine/images/image_sheet.h"
#include "game/shell/score_table.h"

namespace tavik {

class TPlayer;

// Put before every resource path, at registration and at every lookup.
inline std::string ResourcePrefix;
// The font of the banners, the clock and the end-of-game texts.
inline vexel::FontPtr GameFont;
// "LOGOSHEET": the logo, its blurred copy and the small menu pictures.
inline vexel::ImageSheetPtr LogoSheet;
// "ENEMYBONUSSHEET": every enemy kind's and most item kinds' frames; made
// by each attract cycle, removed at its idle release.
inline vexel::ImageSheetPtr EnemyBonusSheet;
// The score service's top list and the local one.
inline std::shared_ptr<TScoreTable> OnlineScoreTable;
inline std::shared_ptr<TScoreTable> LocalScoreTable;
// 1 once a handshake with the score service succeeded.
inline std::atomic<int> HandshakeOk{0};
// The one player, made once by the start-up.
inline std::shared_ptr<TPlayer> GamePlayer;
// Played when an item is eaten; made once by the start-up and kept.
inline std::shared_ptr<vexel::TAudio> ItemEatSound;

}  // namespace tavik
