"""The game's music: eleven looping tracks and the tunes played once.

Every track has its own key, tempo and band so that a world sounds like
itself: a bouncy menu, a storybook intro, five floors of the castle that get
brighter and faster on the way up, a driving boss fight, a frantic bonus
round, a nervous toxic alarm and a bittersweet but smiling game over. The
leads sit in the middle of the spectrum and the drums stay light, so the
game's effects cut through. Built on sound_composer and sound_sequencer;
single-threaded.
"""

import numpy as np

import sound_composer as c
from sound_sequencer import render_loop, render_once

FOUR_ON_FLOOR = {"kick": "x...x...x...x...", "snare": "....x.......x...",
                 "hat": "..o...o...o...o."}
SNARE_ROLL = {"snare": "....x.......xoxx"}
TOM_ROLL = {"tom": "..........x.x.xx"}


def _loop(seed, bpm, bars, events, mix=None, echoes=None):
    rng = np.random.default_rng(seed)
    return render_loop(events, bpm, bars * 4, rng, mix, echoes)


def menu():
    key = c.Key(60, "major")
    chords = [0, 4, 5, 3, 0, 4, 3, 4] * 2
    theme = c.melody(key, chords[:8], 101, "pulse", rhythm=0)
    bright = c.shift(c.melody(key, chords[:8], 101, "square", octave=1, rhythm=0, pan=0.2), 32)
    events = (theme + bright
              + c.bassline(key, chords, "1.8.5.8.1.8.5.8.")
              + c.comp(key, chords, "..x...x...x...x.", "organ", velocity=0.35)
              + c.drums(16, FOUR_ON_FLOOR, fill=SNARE_ROLL))
    return _loop(1, 144, 16, events, mix={"organ": 0.7},
                 echoes={"pulse": (0.75, 0.3), "square": (0.75, 0.25)})


def intro():
    key = c.Key(65, "major")
    chords = [5, 3, 0, 4, 5, 3, 1, 4]
    events = (c.melody(key, chords, 202, "bell", octave=1, velocity=0.7, rhythm=4)
              + c.comp(key, chords, "x---------------", "pad", velocity=0.8)
              + c.arpeggio(key, chords, "x.x.x.x.x.x.x.x.", "pluck", order=(0, 1, 2, 3, 2, 1),
                           velocity=0.3)
              + c.bassline(key, chords, "1-------5-------", velocity=0.7)
              + c.drums(8, {"kick": "x.......x.......", "shaker": "..o...o...o...o."}))
    return _loop(2, 100, 8, events, echoes={"bell": (0.75, 0.35)})


def _song(key, sections, seed, bpm, lead_of, groove, drums, fill, mix=None, echoes=None):
    """A world's song: sections of (chords, melody seed, lead instrument,
    octave), one after another, over one bass and chord groove and the
    world's own drum pattern. `groove(key, chords)` gives the events that
    run under every section."""
    events = []
    chords_all = []
    for chords, tune_seed, lead, octave in sections:
        start = len(chords_all) * 4
        events += c.shift(c.melody(key, chords, tune_seed, lead, octave=octave, rhythm=lead_of.get(tune_seed)),
                          start)
        chords_all += chords
    events += groove(key, chords_all)
    events += c.drums(len(chords_all), drums, fill=fill)
    return _loop(seed, bpm, len(chords_all), events, mix, echoes)


def world_song_01():
    """The lowest dungeon: a plucky, sneaky dorian groove; a brighter middle
    where the marimba hands the tune to the pluck, then home again."""
    key = c.Key(57, "dorian")
    verse = [0, 3, 0, 6, 0, 3, 4, 3]
    middle = [3, 4, 0, 0, 3, 4, 6, 4]

    def groove(k, chords):
        return (c.bassline(k, chords, "1..1..5.1..8..5.", "synthbass")
                + c.comp(k, chords, "....x.......x...", "organ", velocity=0.3))
    sections = [(verse, 301, "marimba", 1), (middle, 311, "pluck", 1), (verse, 301, "marimba", 1)]
    return _song(key, sections, 3, 112, {301: 3, 311: 2}, groove,
                 {"kick": "x.....x...x.....", "clap": "....x.......x...",
                  "shaker": "o.o.o.o.o.o.o.o."}, TOM_ROLL, echoes={"marimba": (0.5, 0.3)})


def world_song_02():
    """The next floor: a stomping mixolydian march with a brass tune, and a
    middle where a square lead answers it."""
    key = c.Key(55, "mixolydian")
    verse = [0, 6, 3, 0, 0, 6, 3, 4]
    middle = [3, 3, 0, 0, 6, 6, 4, 4]

    def groove(k, chords):
        return (c.bassline(k, chords, "1.1.1.5.1.1.8.5.")
                + c.arpeggio(k, chords, "..x...x...x...x.", "pluck", velocity=0.3))
    sections = [(verse, 402, "brass", 1), (middle, 412, "square", 1), (verse, 402, "brass", 1)]
    return _song(key, sections, 4, 120, {402: 1, 412: 4}, groove,
                 {"kick": "x.......x.x.....", "snare": "....x.......x..o",
                  "hat": "o.o.o.o.o.o.o.o."}, SNARE_ROLL,
                 echoes={"brass": (0.75, 0.2), "square": (0.75, 0.25)})


def world_song_03():
    """Halfway up: quick and sunny, a plucked tune answered by bells over a
    skipping beat."""
    key = c.Key(62, "major")
    verse = [0, 2, 3, 4, 0, 2, 3, 4]
    chorus = [5, 3, 0, 4, 5, 3, 4, 4]

    def groove(k, chords):
        return (c.bassline(k, chords, "1.5.8.5.1.5.8.5.")
                + c.comp(k, chords, "x-..x-..x-..x-..", "pad", velocity=0.6))
    sections = [(verse, 503, "pluck", 1), (chorus, 504, "bell", 1),
                (verse, 503, "pluck", 1), (chorus, 504, "bell", 1)]
    return _song(key, sections, 5, 150, {503: 2}, groove,
                 {"kick": "x..x....x.x.....", "snare": "....x.......x...",
                  "hat": "x.ox.ox.x.ox.oxo", "clap": "............x..."}, SNARE_ROLL,
                 mix={"hat": 0.6}, echoes={"bell": (0.5, 0.3)})


def world_song_04():
    """A bouncy shuffle in B flat with a square-wave tune and a brassy
    middle."""
    key = c.Key(58, "major")
    verse = [0, 5, 1, 4, 0, 5, 3, 4]
    middle = [3, 4, 2, 5, 3, 4, 1, 4]

    def groove(k, chords):
        return (c.bassline(k, chords, "1..5..8.1..5..3.")
                + c.comp(k, chords, "..x..x....x..x..", "organ", velocity=0.35))
    sections = [(verse, 605, "square", 1), (middle, 615, "brass", 1), (verse, 605, "square", 1)]
    return _song(key, sections, 6, 108, {605: 5, 615: 0}, groove,
                 {"kick": "x.....x.x.......", "snare": "....x..o....x...",
                  "hat": "x..x..x.x..x..x."}, TOM_ROLL,
                 echoes={"square": (0.75, 0.25), "brass": (0.75, 0.2)})


def world_song_05():
    """The top floor, the boss near: minor, fast, but still heroic, on a
    galloping beat."""
    key = c.Key(64, "minor")
    verse = [0, 5, 2, 6, 0, 5, 3, 4]
    middle = [5, 6, 0, 0, 5, 6, 4, 4]

    def groove(k, chords):
        return (c.bassline(k, chords, "1.1.8.1.1.1.8.5.", "synthbass")
                + c.arpeggio(k, chords, "x.x.x.x.x.x.x.x.", "pluck", velocity=0.22))
    sections = [(verse, 706, "pulse", 1), (verse, 707, "brass", 1),
                (middle, 716, "pulse", 1), (verse, 706, "pulse", 1)]
    return _song(key, sections, 7, 144, {706: 0, 707: 3}, groove,
                 {"kick": "x..x..x.x..x..x.", "snare": "....x.......x...",
                  "openhat": "..x...x...x...x.", "hat": "x.x.x.x.x.x.x.x."}, TOM_ROLL,
                 mix={"hat": 0.5}, echoes={"pulse": (0.75, 0.3)})


def endboss():
    """The boss fight: harmonic minor, driving eighths, brass and stabs, and
    a middle where the pulse lead takes over before the brass returns."""
    key = c.Key(60, "harmonic")
    verse = [0, 0, 5, 4, 0, 0, 3, 4, 5, 3, 4, 4, 5, 3, 4, 4]
    middle = [5, 5, 4, 4, 3, 3, 4, 4]

    def groove(k, chords):
        return (c.bassline(k, chords, "1.1.1.1.1.1.8.1.", "synthbass")
                + c.comp(k, chords, "x..x..x.........", "organ", velocity=0.4))
    sections = [(verse, 808, "brass", 1), (middle, 818, "pulse", 1), (verse, 808, "brass", 1)]
    return _song(key, sections, 8, 168, {808: 1, 818: 3}, groove,
                 {"kick": "x.x...x.x.x...x.", "snare": "....x.......x...",
                  "hat": "xoxoxoxoxoxoxoxo", "tom": "..............xx"}, None, mix={"hat": 0.6})


def bonus_round():
    """Twenty seconds of coins: a frantic, happy gallop."""
    key = c.Key(65, "major")
    chords = [0, 3, 4, 0, 0, 3, 4, 4, 5, 3, 0, 4, 5, 3, 4, 0]
    events = (c.melody(key, chords, 909, "square", octave=1, rhythm=3)
              + c.arpeggio(key, chords, "xxxxxxxxxxxxxxxx", "bell", octave=1, velocity=0.18)
              + c.bassline(key, chords, "1.8.1.8.5.8.5.8.")
              + c.drums(16, {"kick": "x...x...x...x...", "clap": "....x.......x...",
                             "openhat": "..x...x...x...x."}, fill=SNARE_ROLL))
    return _loop(9, 172, 16, events, mix={"bell": 0.8}, echoes={"square": (0.5, 0.2)})


def toxic_round():
    """Time is up and the bubbles turn toxic: a nervous pulse, still fun."""
    key = c.Key(59, "harmonic")
    chords = [0, 0, 5, 5, 3, 3, 4, 4] * 2
    events = (c.melody(key, chords, 1010, "pulse", octave=0, rhythm=2, low=2, high=10)
              + c.bassline(key, chords, "11..11..11..1.5.", "synthbass")
              + c.arpeggio(key, chords, "x.x.x.x.x.x.x.x.", "marimba", order=(0, 2, 1, 3),
                           velocity=0.3)
              + c.drums(16, {"kick": "x...x...x...x...", "snare": "....x.......x...",
                             "openhat": "..x...x...x...x."}, fill=TOM_ROLL))
    return _loop(10, 152, 16, events, echoes={"pulse": (0.75, 0.25)})


def gameover():
    """The end of the road: slow, bittersweet, with a smile at the end."""
    key = c.Key(60, "major")
    chords = [5, 3, 0, 4, 5, 3, 4, 0]
    events = (c.melody(key, chords, 1111, "bell", octave=1, velocity=0.7, rhythm=4)
              + c.comp(key, chords, "x-------x-------", "pad", velocity=0.8)
              + c.bassline(key, chords, "1-------5---1---", velocity=0.6)
              + c.drums(8, {"shaker": "..o...o...o...o."}))
    return _loop(11, 88, 8, events, echoes={"bell": (1.0, 0.35)})


def _fanfare(tonic, notes, bpm, duration, lead, seed):
    """A one-shot tune: (beat, beats, scale degree) triples over a held
    chord. The chord comes in with the last note."""
    key = c.Key(tonic, "major")
    events = [c.Event(b, l, lead, key.note(d) + 12, 0.9, 0.0) for b, l, d in notes]
    last = notes[-1][0]
    events += c.shift(c.comp(key, [0], "x---------------", "pad", velocity=1.0), last)
    events += [c.Event(last, 2, "bass", tonic - 24, 0.9, 0.0),
               c.Event(last, 1, "kick", 45, 0.8, 0.0), c.Event(last, 1, "openhat", 45, 0.8, 0.3)]
    rng = np.random.default_rng(seed)
    return render_once(events, bpm, duration, rng, echoes={lead: (0.5, 0.3)})


def finished_level():
    notes = [(0, 0.5, 0), (0.5, 0.5, 2), (1, 0.5, 4), (1.5, 0.5, 7), (2, 2, 9), (2, 2, 7)]
    return _fanfare(67, notes, 150, 2.3, "square", 21)


def finished_world():
    notes = [(0, 0.33, 4), (0.33, 0.33, 4), (0.67, 0.33, 4), (1, 1, 7),
             (2, 0.5, 5), (2.5, 0.5, 6), (3, 2, 7)]
    return _fanfare(65, notes, 150, 2.9, "brass", 22)


def orbanex_sound():
    """The studio's signature: a bright bell arpeggio that blooms."""
    notes = [(0, 0.5, 0), (0.5, 0.5, 4), (1, 0.5, 7), (1.5, 3, 11)]
    return _fanfare(72, notes, 140, 2.6, "bell", 23)


def start():
    notes = [(0, 0.25, 0), (0.25, 0.25, 2), (0.5, 0.25, 4), (0.75, 0.25, 7), (1, 1, 9)]
    return _fanfare(72, notes, 180, 1.3, "pulse", 24)


def highscore():
    notes = [(0, 0.25, 4), (0.25, 0.25, 7), (0.5, 1.5, 11)]
    return _fanfare(67, notes, 160, 1.3, "bell", 25)


SONGS = {f.__name__: f for f in (
    menu, intro, world_song_01, world_song_02, world_song_03, world_song_04,
    world_song_05, endboss, bonus_round, toxic_round, gameover)}

TUNES = {f.__name__: f for f in (
    finished_level, finished_world, orbanex_sound, start, highscore)}
