#!/usr/bin/python3
"""Checks the game's sound files in a media tree.

Usage: check_sounds.py MEDIA_DIR
Every sound the game registers must be there and nothing else; each must
decode (oggdec, i.e. libvorbisfile), be under the pack's 1 MiB entry limit,
last as long as its use needs, keep its true peak under -1 dBTP with no
clipped sample, sit on zero (no DC offset), carry no alias line, and, for
music, loop without a click or a fade at the join. Heard at the volume the
game plays it with, each must be as loud as its kind asks (sound_catalog's
aims), and one speaker's lines must sit together. The whole media tree must
stay under the pack budget. Prints one line per fault and exits 1 when
there is any. Needs numpy (Debian's /usr/bin/python3) and vorbis-tools.
"""

import subprocess
import sys
from pathlib import Path

import numpy as np

import sound_catalog as catalog
import sound_files as files
import sound_loudness as loudness

ENTRY_LIMIT = 1 << 20          # a pack entry is inflated into 1 MiB
PACK_BUDGET = 3_800_000        # the launcher loads about 300 KB a second
CLIP = 0.999                   # 32735 of 32767: anything above is clipping
TRUE_PEAK_DB = -1.0            # room for the resampling and the mixer
LENGTH_SLACK = 0.005           # seconds; Vorbis keeps exact sample counts
DC_LIMIT = 0.001               # of full scale
SPEAKER_SPREAD = 2.0           # LU between one speaker's quietest and loudest line
# Nothing of ours reaches the band just under the Nyquist limit: frequency
# modulation's sidebands that pass the limit fold back there first, so a
# line there is an alias.
ALIAS_BAND = 0.86              # of the Nyquist frequency, and up
ALIAS_FLOOR_DB = -40.0         # against the file's strongest line
LINE_RISE_DB = 15.0            # a line stands this far over its neighbourhood


def alias_faults(data, rate):
    """A narrow line in the band next to the Nyquist limit, within 40 dB of
    the strongest line of the file (a peak-hold spectrum over the file)."""
    mono = data if data.ndim == 1 else data.mean(axis=1)
    size = 4096
    if len(mono) < size:
        mono = np.concatenate([mono, np.zeros(size - len(mono))])
    frames = np.lib.stride_tricks.sliding_window_view(mono, size)[::size // 2]
    power = np.max(np.abs(np.fft.rfft(frames * np.hanning(size), axis=1)) ** 2, axis=0)
    level = 10 * np.log10(power + 1e-20)
    freqs = np.fft.rfftfreq(size, 1.0 / rate)
    around = np.array([np.median(level[max(0, i - 32):i + 33]) for i in range(len(level))])
    band = freqs >= ALIAS_BAND * rate / 2
    lines = band & (level > around + LINE_RISE_DB) & (level > level.max() + ALIAS_FLOOR_DB)
    if not lines.any():
        return []
    worst = int(np.argmax(np.where(lines, level, -np.inf)))
    return [f"an alias line at {freqs[worst]:.0f} Hz, {level[worst] - level.max():.1f} dB "
            f"under the strongest"]


def level_faults(data, rate, sound):
    """Loudness as heard at the game's volume against the sound's aim;
    returns (faults, loudness)."""
    heard = loudness.heard(data, rate, catalog.heard_gain(sound),
                           catalog.category(sound) in ("music", "voice"))
    aim, tolerance = catalog.heard_target(sound)
    if abs(heard - aim) > tolerance:
        return [f"heard at {heard:.1f} LUFS at volume {sound.volume}, its kind asks "
                f"{aim:.1f} +/- {tolerance:.0f}"], heard
    return [], heard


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


def sound_faults(path, sound, heard=None):
    """Faults of one file; `heard`, when given, collects its loudness as
    heard by the sound's name."""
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
    loop = sound.kind == "music"
    peak = float(np.max(np.abs(data)))
    true_peak = loudness.db(loudness.true_peak(data, loop))
    if peak > CLIP:
        faults.append(f"peaks at {peak:.4f}, clipping")
    elif true_peak > TRUE_PEAK_DB + 0.05:
        faults.append(f"true peak at {true_peak:.2f} dBTP, over {TRUE_PEAK_DB}")
    offset = np.abs(np.mean(data, axis=0))
    if np.max(offset) >= DC_LIMIT:
        faults.append(f"sits off zero by {np.max(offset):.4f} (DC)")
    faults += alias_faults(data, rate)
    found, level = level_faults(data, rate, sound)
    faults += found
    if heard is not None:
        heard[sound.name] = level
    if loop:
        faults += loop_faults(data, rate)
    return faults


def speaker_faults(heard):
    """One speaker's lines spread wider than SPEAKER_SPREAD."""
    faults = []
    groups = {}
    for snd in catalog.SOUNDS:
        if catalog.category(snd) == "voice" and snd.name in heard:
            groups.setdefault(catalog.speaker(snd), []).append((heard[snd.name], snd.name))
    for who, lines in sorted(groups.items()):
        (low, quiet), (high, loud) = min(lines), max(lines)
        if high - low > SPEAKER_SPREAD:
            faults.append(f"the {who}'s lines spread {high - low:.1f} LU ({quiet} {low:.1f}, "
                          f"{loud} {high:.1f})")
    return faults


def tree_faults(media):
    expected = {catalog.path_of(snd): snd for snd in catalog.SOUNDS}
    present = {p.relative_to(media).as_posix() for p in media.rglob("*.ogg")}
    faults = [f"{name}: missing" for name in sorted(set(expected) - present)]
    faults += [f"{name}: not a sound the game uses" for name in sorted(present - set(expected))]
    heard = {}
    for name in sorted(set(expected) & present):
        faults += [f"{name}: {f}" for f in sound_faults(media / name, expected[name], heard)]
    faults += speaker_faults(heard)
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
