#!/usr/bin/python3
"""The sound check finds each fault it is for in a planted file, and passes
a clean file of the same kind.

Usage: check_sounds_test.py SOURCE_ROOT
Each fixture is a short signal made here, brought to its kind's aim as
heard, given one fault and encoded as the generator encodes; the check must
name that fault and no other. Exits 1 when a fixture is judged wrongly.
Needs numpy and vorbis-tools, as the check does.
"""

import sys
import tempfile
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve() / "tools"))

import check_sounds  # noqa: E402
import sound_catalog as catalog  # noqa: E402
import sound_files as files  # noqa: E402
import sound_loudness as loudness  # noqa: E402

RATE = 22050
SOUNDS = {snd.name: snd for snd in catalog.SOUNDS}


def _at_aim(x, sound):
    """x scaled so that it is heard at its kind's aim."""
    aim, _ = catalog.heard_target(sound)
    heard = loudness.heard(x, RATE, catalog.heard_gain(sound), catalog.category(sound) in ("music", "voice"))
    return x * 10 ** ((aim - heard) / 20)


def chime():
    """A pick-up's ping: 0.3 s of a decaying 1.2 kHz tone and its octave."""
    t = np.arange(int(0.3 * RATE)) / RATE
    x = (np.sin(2 * np.pi * 1200 * t) + 0.3 * np.sin(2 * np.pi * 2400 * t)) * np.exp(-9 * t)
    x[:40] *= np.linspace(0, 1, 40)
    x[-200:] *= np.linspace(1, 0, 200)
    return _at_aim(x, SOUNDS["bonus_eat"])


def groove():
    """A 16 s loop of whole cycles: a throbbing 220 Hz chord."""
    t = np.arange(16 * RATE) / RATE
    x = (np.sin(2 * np.pi * 220 * t) + 0.5 * np.sin(2 * np.pi * 330 * t)) * (0.7 + 0.3 * np.sin(2 * np.pi * 2 * t))
    return _at_aim(x, SOUNDS["menu"])


def _loud(x, sound):
    return _at_aim(x, sound) * 10 ** (6 / 20)


def _alias(x):
    t = np.arange(len(x)) / RATE
    return x + 0.02 * np.max(np.abs(x)) * np.sin(2 * np.pi * 10400 * t) * (x != 0)


def _clipped(x):
    return np.clip(x * 8, -1.0, 1.0)


def _stepped(x):
    y = x.copy()
    step = 0.3 * np.max(np.abs(x))
    y[-RATE // 4:] += step
    # The step, not an offset: the whole stays on zero.
    return y - step * (RATE // 4) / len(y)


# (label, the sound the file stands in for, the signal, a word the fault's
# line must hold, or None for a clean file)
FIXTURES = [
    ("a clean effect", "bonus_eat", chime, None),
    ("a clean loop", "menu", groove, None),
    ("an effect too quiet", "bonus_eat", lambda: chime() * 10 ** (-8 / 20), "heard at"),
    ("an effect too loud", "bonus_eat", lambda: _loud(chime(), SOUNDS["bonus_eat"]), "heard at"),
    ("a loop too quiet", "menu", lambda: groove() * 10 ** (-5 / 20), "heard at"),
    ("a DC offset", "bonus_eat", lambda: chime() + 0.01, "DC"),
    ("a clipped sample", "bonus_eat", lambda: _clipped(chime()), "clipping"),
    ("an alias line", "bonus_eat", lambda: _alias(chime()), "alias line"),
    ("a loop join with a step", "menu", lambda: _stepped(groove()), "clicks at the loop point"),
]


def judge(work, label, name, make, word):
    sound = SOUNDS[name]
    path = Path(work) / f"{name}.ogg"
    files.encode_ogg(make(), RATE, path, 2, 1)
    faults = check_sounds.sound_faults(path, sound)
    if word is None:
        return [f"{label}: {f}" for f in faults]
    if not faults:
        return [f"{label}: passed"]
    if len(faults) > 1 and word not in ("clipping", "heard at"):
        return [f"{label}: more than its fault: {'; '.join(faults)}"]
    if not any(word in f for f in faults):
        return [f"{label}: not named as such: {'; '.join(faults)}"]
    return []


def main():
    wrong = []
    with tempfile.TemporaryDirectory() as work:
        for label, name, make, word in FIXTURES:
            found = judge(work, label, name, make, word)
            print(f"{'FAIL' if found else 'ok  '} {label}")
            wrong += found
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
