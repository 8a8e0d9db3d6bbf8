#!/usr/bin/python3
"""The volumes the sound generators master each file for are the volumes
the game's code makes the sounds with.

Usage: sound_volumes_test.py SOURCE_ROOT
Every place in game/ that names a sound file with a volume beside it must
give the catalog's volume; the sounds whose volume the code sets away from
their file name are held to the line that sets it. Exits 1 on a mismatch.
"""

import re
import sys
from pathlib import Path

# Sounds whose file name reaches the code through a table or a helper: the
# line that gives their volume, in the file that holds it.
WORLD_TABLE = "game/play/world_table.cpp"
INDIRECT = {
    **{n: ("game/shell/main_menu.cpp", "constexpr float kSoundVolume = {};")
       for n in ("start", "quit", "byebye", "highscore")},
    **{f"world_0{k}": (WORLD_TABLE, "w->SetVoice(Audio(files.voice), {});") for k in range(1, 6)},
    **{n: (WORLD_TABLE, "w->SetMotivationVoice(Audio(files.motivationVoice), {});")
       for n in ("well_done_moveonefloorup", "keep_your_spirits_up", "your_brainpower",
                 "another_triumph", "mottsiscoming")},
    **{f"world_song_0{k}": (WORLD_TABLE, "w->SetMusic(Audio(files.music), {});") for k in range(1, 6)},
    **{f"level_0{k}": (WORLD_TABLE,
                       'level->SetLevelVoice(Audio("level_0" + std::to_string(k) + ".ogg"), {});')
       for k in range(1, 6)},
}

NUMBER = re.compile(r"(?<![\w.])(\d+(?:\.\d+)?)f?(?![\w.])")


def literal(value):
    """The volume as the code writes it: 0.5f, or 1 for full volume."""
    return "1" if value == 1.0 else f"{value:g}f"


def direct_volumes(root, name):
    """(place, volume) for every statement of game/ that names the file and
    gives a number after it."""
    found = []
    pattern = re.compile(r'"(?:[^"]*\\\\)?' + re.escape(name) + r'\.ogg"([^;{}]*)')
    for path in sorted((root / "game").rglob("*.cpp")):
        if path.name == "resource_table.cpp":  # registrations, whose number is a flag
            continue
        for number, line in enumerate(path.read_text().splitlines(), 1):
            for match in pattern.finditer(line):
                numbers = NUMBER.findall(match.group(1))
                if numbers:
                    found.append((f"{path.relative_to(root)}:{number}", float(numbers[-1])))
    return found


def faults(root):
    sys.path.insert(0, str(root / "tools"))
    import sound_catalog as catalog
    out = []
    for snd in catalog.SOUNDS:
        places = direct_volumes(root, snd.name)
        if snd.name in INDIRECT:
            file, line = INDIRECT[snd.name]
            if line.format(literal(snd.volume)) not in (root / file).read_text():
                out.append(f"{snd.name}: {file} does not set volume {snd.volume} "
                           f"({line.format(literal(snd.volume))})")
            continue
        if not places:
            out.append(f"{snd.name}: no place in game/ gives its volume")
        for place, volume in places:
            if abs(volume - snd.volume) > 1e-6:
                out.append(f"{snd.name}: {place} plays it at {volume}, the catalog masters it "
                           f"for {snd.volume}")
    return out


def main(argv):
    if len(argv) != 2:
        print("usage: sound_volumes_test.py SOURCE_ROOT", file=sys.stderr)
        return 2
    found = faults(Path(argv[1]).resolve())
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
