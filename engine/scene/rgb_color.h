// RGBColor: red, green, blue as the scene objects carry them. Components are
// 0 to 255 as a rule, but stored as given where the setter says so. Header
// only; any thread.
#pragma once

#include <array>

namespace vexel {

using RGBColor = std::array<int, 3>;

}  // namespace vexel
