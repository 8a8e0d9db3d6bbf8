// Values the whole game shares, made by the start-up: the path prefix of
// every resource, the game's font, the two score tables and whether the
// score service's handshake succeeded. Main thread only, except
// HandshakeOk, which the end-of-game reporter writes, and the tables,
// which guard themselves.
// Depends on engine/font_image, game/shell/score_table.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/font_image.h"
#include "engine/image_sheet.h"
#include "game/shell/score_table.h"

namespace tavik {

// Put before every resource path, at registration and at every lookup.
inline std::string ResourcePrefix;
// The font of the banners, the clock and the end-of-game texts.
inline vexel::FontPtr GameFont;
// "LOGOSHEET": the logo, its blurred copy and the small menu pictures.
inline vexel::ImageSheetPtr LogoSheet;
// The score service's top list and the local one.
inline std::shared_ptr<TScoreTable> OnlineScoreTable;
inline std::shared_ptr<TScoreTable> LocalScoreTable;
// 1 once a handshake with the score service succeeded.
inline std::atomic<int> HandshakeOk{0};

}  // namespace tavik
