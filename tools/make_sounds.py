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
import sound_loudness as loud
import sound_songs as songs
import sound_synth as s
import sound_voices as voices

# Vorbis quality per kind: the songs are long and carry the most bytes, so
# they get the lowest setting, which mono still keeps crisp.
QUALITY = {"music": 0, "jingle": 2, "sfx": 2, "voice": 1, "vocal": 1}
# Peaks are limited under this, and a file whose decoded true peak still
# passes TRUE_PEAK_DB after coding is mastered again under a lower ceiling.
CEILING_DB = -1.6
TRUE_PEAK_DB = -1.0
DC_MARGIN = 0.0005         # half of what the check allows
# The most a quiet sound is pushed into the limiter to reach its aim, for a
# one-shot and for a loop (whose steady beat takes more before it pumps).
MOST_LIMITING_DB = {False: 12.0, True: 18.0}


def _name_number(name):
    return zlib.crc32(name.encode()) & 0x7FFFFFFF


def _polish(samples, longest):
    """Fits an effect or voice to its limit and softens its edges so it
    starts and ends without a click."""
    x = s.trim_to(samples, longest)
    if x.ndim == 1:
        return s.fade_out(s.fade_in(x, 0.002), 0.01)
    return x


def _clean(x, loop):
    """Takes out rumble and DC, and the band next to the Nyquist limit."""
    if x.ndim > 1:
        return np.stack([_clean(x[:, c], loop) for c in range(x.shape[1])], axis=1)
    return s.band_limit(s.remove_rumble(x, loop=loop), loop=loop)


def _limited(x, ceiling, loop):
    if x.ndim > 1:
        # Both sides take the one gain, so the image stays put.
        loudest = np.max(np.abs(x), axis=1)
        gain = loud.limit(loudest, ceiling, s.RATE) / np.maximum(loudest, 1e-12)
        return x * gain[:, None]
    if not loop:
        return loud.limit(x, ceiling, s.RATE)
    # A loop is limited round its join, so the gain at its end meets the
    # gain at its start.
    wrap = min(len(x), s.length(0.1))
    ring = np.concatenate([x[-wrap:], x, x[:wrap]])
    return loud.limit(ring, ceiling, s.RATE)[wrap:wrap + len(x)]


def _master(x, sound, ceiling_db):
    """Brings a cleaned sound to its aim as heard at its game volume, its
    peaks limited under the ceiling, and back onto zero (limiting lopsided
    waves moves them off it)."""
    loop = sound.kind == "music"
    aim, _ = catalog.heard_target(sound)
    by_whole = catalog.category(sound) in ("music", "voice")
    gain = catalog.heard_gain(sound)
    ceiling = 10 ** (ceiling_db / 20)
    x = x * (ceiling / max(1e-9, np.max(np.abs(x))))
    most = 10 ** ((MOST_LIMITING_DB[loop]) / 20)
    push = 1.0
    y = x
    for _ in range(8):
        y = _limited(x * push, ceiling, loop)
        miss = aim - loud.heard(y, s.RATE, gain, by_whole)
        if abs(miss) < 0.1:
            break
        push = min(push * 10 ** (miss / 20), most)
    return _centred(y, loop)


def _centred(y, loop):
    if y.ndim > 1:
        return np.stack([_centred(y[:, c], loop) for c in range(y.shape[1])], axis=1)
    if loop or len(y) < 2:
        return y - np.mean(y)
    bump = np.hanning(len(y))
    return y - np.mean(y) * bump / np.mean(bump)


def _make(samples, sound, target, quality, serial):
    """Masters and encodes; where lossy coding overshoots the true-peak
    limit, masters again under a lower ceiling, so the level holds and only
    the peaks give way."""
    loop = sound.kind == "music"
    x = _clean(samples, loop)
    ceiling_db = CEILING_DB
    offset = 0.0
    for _ in range(6):
        mastered = _master(x, sound, ceiling_db)
        files.encode_ogg(_centred_by(mastered, offset, loop), s.RATE, target, quality, serial)
        decoded = files.decode_ogg(target)[0]
        over = loud.db(loud.true_peak(decoded, loop)) - TRUE_PEAK_DB
        # Coding a deep, lopsided thump can leave it a hair off zero.
        drift = float(np.mean(decoded))
        if over <= 0 and abs(drift) < DC_MARGIN:
            return
        ceiling_db -= max(0.0, over) + (0.1 if over > 0 else 0.0)
        offset += drift
    raise RuntimeError(f"{target}: still peaks over {TRUE_PEAK_DB} dBTP or sits off zero")


def _centred_by(y, offset, loop):
    """y moved by -offset under a smooth bump (or flat, for a loop)."""
    if offset == 0.0 or len(y) < 2:
        return y
    bump = np.ones(len(y)) if loop else np.hanning(len(y)) / np.mean(np.hanning(len(y)))
    return y - offset * (bump if y.ndim == 1 else bump[:, None])


def _render(sound, spoken):
    rng = np.random.default_rng(_name_number(sound.name))
    if sound.name in songs.SONGS:
        # Mono: the songs play on both sides alike, at half the bytes.
        return songs.SONGS[sound.name]().mean(axis=1)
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
        _make(samples, snd, target, QUALITY[snd.kind], _name_number(snd.name))
        print(f"{catalog.path_of(snd)}: {len(samples) / s.RATE:.2f} s, {target.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
