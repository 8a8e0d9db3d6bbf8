// The menu objects of the current menu pass, made by the main cycle and
// null between passes. Depends on game/shell/main_menu. Main thread only.
#pragma once

#include <memory>

namespace tavik {

class MainMenu;

inline std::shared_ptr<MainMenu> ActiveMainMenu;

}  // namespace tavik
