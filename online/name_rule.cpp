/*
 * Checks a player name against the service's length and character rule.
 */
#include "online/name_rule.h"

namespace tavik::online {

bool ValidateName(std::string_view name) {
  static constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyz0123456789.-";
  // An empty name fails here, because find_first_not_of would find nothing in it and let it pass.
  if (name.empty() || name.size() > 20) return false;
  return name.find_first_not_of(kAllowed) == std::string_view::npos;
}

}  // namespace tavik::online
