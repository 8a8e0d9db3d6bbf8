#!/usr/bin/env bash
# Redraws the game's images from the generators in tools/ and checks them.
# The PNG files are committed; the build packs them and never runs this.
# Usage: scripts/make-assets.sh [--contact-sheets]  (sheets go to contact-sheets/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
py=/usr/bin/python3  # Debian's Python, which has PIL and numpy
media="$root/assets/media"

cd "$root/tools"
for generator in art_fonts art_logo art_power_ups art_enemy_bonus art_story art_launcher art_backgrounds; do
  "$py" "$generator.py" "$media"
done
"$py" art_icon.py "$root/assets"
"$py" make_sounds.py "$media" >/dev/null
"$py" check_sounds.py "$media"

check=("$py" check_images.py "$media")
if [ "${1:-}" = "--contact-sheets" ]; then
  check+=(--contact-sheets "$root/contact-sheets")
fi
"${check[@]}"
