#!/usr/bin/python3
"""Checks the game's sound files in a media tree.

Usage: check_sounds.py MEDIA_DIR
Every sound the game registers must be there and nothing else; each must
decode (oggdec, i.e. libvorbisfile), be under the pack's 1 MiB entry limit,
last as long as its use needs, peak below clipping without being silent,
and, for music, loop without a click or a fade at the join. The whole media
tree must stay under the pack budget. Prints one line per fault and exits 1
when there is any. Needs numpy (Debian's /usr/bin/python3) and vorbis-tools.
"""

import subprocess
import sys
from pathlib import Path

import numpy as np

import sound_catalog as catalog
import sound_files as files

ENTRY_LIMIT = 1 << 20          # a pack entry is inflated into 1 MiB
PACK_BUDGET = 4_000_000        # the launcher loads about 300 KB a second
CLIP = 0.999                   # 32735 of 32767: anything above is clipping
QUIET = 10 ** (-12 / 20)       # every file is normalised near full scale
LENGTH_SLACK = 0.005           # seconds; Vorbis keeps exact sample counts


def loop_faults(data, rate):
    """Faults of a looping track: a jump where the end runs into the start,
    or a dip at either end (a loop has to keep going at full strength)."""
    faults = []
    frames = data if data.ndim > 1 else data[:, None]
    # The step from the last sample to the first must look like any other
    # step of the music; a click is a step far larger than the music makes.
    jump = np.abs(frames[0] - frames[-1])
    usual = np.percentile(np.abs(np.diff(frames, axis=0)), 99.9, axis=0)
    if np.any(jump > 1.5 * usual + 1e-3):
        faults.append(f"clicks at the loop point (a step of {np.max(jump):.3f}, the music's "
                      f"largest are {np.max(usual):.3f})")
    # A quarter second at either end is loud for any groove that keeps
    # going, and clearly quieter when the track fades in or out.
    edge = int(0.25 * rate)
    whole = np.sqrt(np.mean(frames ** 2))
    for label, part in (("start", frames[:edge]), ("end", frames[-edge:])):
        if np.sqrt(np.mean(part ** 2)) < whole * 10 ** (-10 / 20):
            faults.append(f"fades at the {label}, so the loop would dip")
    return faults


def sound_faults(path, sound):
    size = path.stat().st_size
    faults = []
    if size >= ENTRY_LIMIT:
        faults.append(f"{size} bytes, over the 1 MiB entry limit")
    try:
        data, rate = files.decode_ogg(path)
    except (subprocess.CalledProcessError, ValueError, EOFError) as err:
        return faults + [f"does not decode: {err}"]
    if len(data) == 0:
        return faults + ["decodes to nothing"]
    seconds = len(data) / rate
    if not sound.shortest - LENGTH_SLACK <= seconds <= sound.longest + LENGTH_SLACK:
        faults.append(f"lasts {seconds:.3f} s, its use needs {sound.shortest}-{sound.longest} s")
    peak = float(np.max(np.abs(data)))
    if peak > CLIP:
        faults.append(f"peaks at {peak:.4f}, clipping")
    elif peak < QUIET:
        faults.append(f"peaks at {peak:.4f}, far too quiet")
    if sound.kind == "music":
        faults += loop_faults(data, rate)
    return faults


def tree_faults(media):
    expected = {catalog.path_of(snd): snd for snd in catalog.SOUNDS}
    present = {p.relative_to(media).as_posix() for p in media.rglob("*.ogg")}
    faults = [f"{name}: missing" for name in sorted(set(expected) - present)]
    faults += [f"{name}: not a sound the game uses" for name in sorted(present - set(expected))]
    for name in sorted(set(expected) & present):
        faults += [f"{name}: {f}" for f in sound_faults(media / name, expected[name])]
    total = sum(p.stat().st_size for p in media.rglob("*") if p.is_file())
    if total >= PACK_BUDGET:
        faults.append(f"the media tree holds {total} bytes, over the {PACK_BUDGET} budget")
    return faults


def main(argv):
    if len(argv) != 2:
        print("usage: check_sounds.py MEDIA_DIR", file=sys.stderr)
        return 2
    media = Path(argv[1])
    faults = tree_faults(media)
    for fault in faults:
        print(fault)
    sounds = sum(p.stat().st_size for p in media.rglob("*.ogg"))
    print(f"{len(catalog.SOUNDS)} sounds, {sounds} bytes, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
