// The application's title: the name the game's windows carry. The
// launcher sets it before any window opens; the game's display takes it
// when it opens. Main thread only.
#pragma once

#include <string>

namespace vexel::platform {

// Latin-1 text; empty until set.
void SetAppTitle(const std::string& title);
const std::string& AppTitle();

}  // namespace vexel::platform
