"""Writes the parts of a tune from a chord progression and short patterns.

Patterns are strings of sixteenth-note steps, one bar (16 steps) each and
repeated over the progression:
- bass: "1" root, "3" third, "5" fifth, "8" root an octave up, "." rest,
  "-" holds the previous note;
- chords and arpeggios: "x" plays (the whole chord, or the next chord tone
  for an arpeggio), "." rests, "-" holds;
- drums: "x" accented hit, "o" soft hit, "." rest.
Melodies are composed from a seed: a two-bar motif answered, contrasted and
brought home (A A' B A''), each note fitted to the chord under it.
Produces sound_sequencer Events; pure functions, single-threaded.
"""

import numpy as np

from sound_sequencer import Event

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
}

STEPS_PER_BAR = 16
STEP = 0.25  # a sixteenth note in beats


class Key:
    """A tonic (MIDI note) and a mode; degrees count from 0 = tonic and may
    run past the octave or below zero."""

    def __init__(self, tonic, mode):
        self.tonic = tonic
        self.scale = SCALES[mode]

    def note(self, degree):
        octave, step = divmod(degree, len(self.scale))
        return self.tonic + 12 * octave + self.scale[step]

    def triad(self, chord_degree):
        return [chord_degree, chord_degree + 2, chord_degree + 4]


def _onsets(pattern):
    """(step, length in steps, symbol) for every sounding symbol of a bar."""
    notes = []
    for i, ch in enumerate(pattern):
        if ch == "-" and notes:
            step, length, sym = notes[-1]
            notes[-1] = (step, length + 1, sym)
        elif ch not in ".-":
            notes.append((i, 1, ch))
    return notes


def bassline(key, chords, pattern, instrument="bass", octave=-2, velocity=0.9):
    offsets = {"1": 0, "3": 2, "5": 4, "8": 7}
    events = []
    for bar, chord in enumerate(chords):
        for step, length, sym in _onsets(pattern):
            note = key.note(chord + offsets[sym]) + 12 * octave
            beat = (bar * STEPS_PER_BAR + step) * STEP
            events.append(Event(beat, length * STEP, instrument, note, velocity, 0.0))
    return events


def comp(key, chords, pattern, instrument, octave=0, velocity=0.5, spread=0.5):
    """Block chords, the three voices spread across the stereo field."""
    events = []
    for bar, chord in enumerate(chords):
        for step, length, _ in _onsets(pattern):
            beat = (bar * STEPS_PER_BAR + step) * STEP
            for voice, degree in enumerate(key.triad(chord)):
                note = key.note(degree) + 12 * octave
                pan = (voice - 1) * spread
                events.append(Event(beat, length * STEP, instrument, note, velocity, pan))
    return events


def arpeggio(key, chords, pattern, instrument, order=(0, 1, 2, 3), octave=0,
             velocity=0.45, pan=0.3):
    events = []
    k = 0
    for bar, chord in enumerate(chords):
        tones = key.triad(chord) + [chord + 7]
        for step, length, _ in _onsets(pattern):
            degree = tones[order[k % len(order)]]
            k += 1
            beat = (bar * STEPS_PER_BAR + step) * STEP
            side = pan if k % 2 else -pan
            events.append(Event(beat, length * STEP, instrument,
                                key.note(degree) + 12 * octave, velocity, side))
    return events


def drums(bars, patterns, velocity=1.0, fill=None):
    """patterns maps a drum instrument to its one-bar pattern; fill holds
    patterns that replace or join them in the last bar of every eight, so
    each phrase rolls into the next."""
    pans = {"hat": 0.35, "openhat": 0.35, "shaker": -0.4, "tom": -0.2, "clap": 0.1}
    events = []
    for bar in range(bars):
        bar_patterns = {**patterns, **fill} if fill and bar % 8 == 7 else patterns
        for name, pattern in bar_patterns.items():
            for step, char in enumerate(pattern):
                if char in "xo":
                    vel = velocity * (1.0 if char == "x" else 0.55)
                    beat = (bar * STEPS_PER_BAR + step) * STEP
                    # Toms fall in pitch across the bar, the way a roll runs
                    # down the kit.
                    note = 55 - step // 2 if name == "tom" else 45
                    events.append(Event(beat, STEP, name, note, vel, pans.get(name, 0.0)))
    return events


# Rhythms of a two-bar motif: (step, length) pairs over 32 steps. Lively,
# syncopated figures suit an arcade tune; each ends with a held note.
RHYTHMS = [
    [(0, 2), (2, 2), (4, 4), (8, 2), (10, 2), (12, 4), (16, 2), (18, 2), (20, 2), (22, 2), (24, 8)],
    [(0, 3), (3, 3), (6, 2), (8, 4), (12, 4), (16, 3), (19, 3), (22, 2), (24, 8)],
    [(0, 4), (4, 2), (6, 2), (8, 2), (10, 2), (12, 4), (16, 4), (20, 4), (24, 6), (30, 2)],
    [(0, 2), (2, 1), (3, 1), (4, 2), (6, 2), (8, 6), (14, 2), (16, 2), (18, 2), (20, 4), (24, 8)],
    [(0, 6), (6, 2), (8, 4), (12, 2), (14, 2), (16, 6), (22, 2), (24, 8)],
    [(2, 2), (4, 2), (6, 2), (8, 4), (12, 4), (18, 2), (20, 2), (22, 2), (24, 8)],
]


def _fit(degree, chord, key_len, strong):
    """Moves a strong-beat note to the nearest tone of the chord."""
    if not strong:
        return degree
    for shift in (0, -1, 1, -2, 2, 3, -3):
        if (degree + shift - chord) % key_len in (0, 2, 4):
            return degree + shift
    return degree


def _motif(rng, rhythm, low, high):
    degrees = []
    d = int(rng.integers(low + 2, high - 2))
    for _ in rhythm:
        degrees.append(d)
        d += int(rng.choice([-2, -1, -1, 1, 1, 2, 3, -3]))
        d = min(max(d, low), high)
    return degrees


def melody(key, chords, seed, instrument, octave=1, velocity=0.8, pan=0.0,
           rhythm=None, low=-2, high=7):
    """A tune over the chords, two bars per phrase, in the A A' B A'' form
    (repeating A A' B A'' over longer progressions); the last phrase of every
    four lands on the tonic."""
    rng = np.random.default_rng(seed)
    key_len = len(key.scale)
    rhythm_a = RHYTHMS[rhythm if rhythm is not None else int(rng.integers(len(RHYTHMS)))]
    rhythm_b = RHYTHMS[int(rng.integers(len(RHYTHMS)))]
    motif_a = _motif(rng, rhythm_a, low, high)
    motif_b = _motif(rng, rhythm_b, low, high)
    events = []
    phrases = len(chords) // 2
    for p in range(phrases):
        role = p % 4
        rhythm_p, motif = (rhythm_b, motif_b) if role == 2 else (rhythm_a, motif_a)
        lift = 1 if role == 1 else 0
        for i, ((step, length), degree) in enumerate(zip(rhythm_p, motif)):
            bar = 2 * p + step // STEPS_PER_BAR
            chord = chords[bar]
            degree = _fit(degree + lift, chord, key_len, step % 4 == 0)
            if role == 3 and i == len(rhythm_p) - 1:
                degree = key_len * round(degree / key_len)
            beat = (2 * p * STEPS_PER_BAR + step) * STEP
            events.append(Event(beat, length * STEP * 0.9, instrument,
                                key.note(degree) + 12 * octave, velocity, pan))
    return events


def shift(events, beats):
    """The same events, starting `beats` later."""
    return [ev._replace(beat=ev.beat + beats) for ev in events]
