#!/usr/bin/python3
"""Makes every sound of the game and writes it as OGG into the media tree.

Usage: make_sounds.py [MEDIA_DIR] [NAME ...]
MEDIA_DIR defaults to assets/media beside this script's folder; naming
sounds rebuilds only those. The same sources always give the same files:
every random generator and every Ogg stream serial is derived from the
sound's name. Needs numpy (Debian's /usr/bin/python3), festival with
festvox-us-slt-hts, sox and vorbis-tools. Exits non-zero when a step fails.
"""

import sys
import zlib
from pathlib import Path

import numpy as np

import sound_catalog as catalog
import sound_effects as effects
import sound_files as files
import sound_songs as songs
import sound_synth as s
import sound_voices as voices

# Vorbis quality per kind: music is long and carries the most bytes, so it
# gets the lowest setting that still keeps its drums crisp.
QUALITY = {"music": 0, "jingle": 2, "sfx": 2, "voice": 1, "vocal": 1}
HEADROOM = 0.97


def _name_number(name):
    return zlib.crc32(name.encode()) & 0x7FFFFFFF


def _polish(samples, longest):
    """Fits an effect or voice to its limit, softens its edges so it starts
    and ends without a click, and brings its peak just under full scale."""
    x = s.trim_to(samples, longest)
    if x.ndim == 1:
        x = s.fade_out(s.fade_in(x, 0.002), 0.01)
    return s.normalize(x, -1.5)


def _encode(samples, target, quality, serial):
    """Encodes, then lowers the level until the decoded file stays under
    clipping: lossy coding overshoots on sharp edges by a decibel or more."""
    for _ in range(6):
        files.encode_ogg(samples, s.RATE, target, quality, serial)
        peak = float(np.max(np.abs(files.decode_ogg(target)[0])))
        if peak <= HEADROOM:
            return
        samples = samples * (HEADROOM * 0.98 / peak)
    raise RuntimeError(f"{target}: still clips after lowering its level")


def _render(sound, spoken):
    rng = np.random.default_rng(_name_number(sound.name))
    if sound.name in songs.SONGS:
        return songs.SONGS[sound.name]()
    if sound.name in songs.TUNES:
        return _polish(songs.TUNES[sound.name](), sound.longest)
    if sound.name in effects.EFFECTS:
        return _polish(effects.EFFECTS[sound.name](rng), sound.longest)
    return _polish(spoken[sound.name], sound.longest)


def main(argv):
    root = Path(__file__).resolve().parent.parent
    media = Path(argv[1]) if len(argv) > 1 else root / "assets" / "media"
    wanted = set(argv[2:])
    todo = [snd for snd in catalog.SOUNDS if not wanted or snd.name in wanted]
    unknown = wanted - {snd.name for snd in todo}
    if unknown:
        print(f"make_sounds: unknown sounds: {' '.join(sorted(unknown))}", file=sys.stderr)
        return 2
    needs_speech = any(snd.kind in ("voice", "vocal") and snd.name not in effects.EFFECTS
                       for snd in todo)
    spoken = voices.make_lines() if needs_speech else {}
    for snd in todo:
        samples = _render(snd, spoken)
        target = media / catalog.path_of(snd)
        _encode(samples, target, QUALITY[snd.kind], _name_number(snd.name))
        print(f"{catalog.path_of(snd)}: {len(samples) / s.RATE:.2f} s, {target.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
