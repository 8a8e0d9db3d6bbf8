"""The game's spoken lines and its wordless voices.

Speech comes from festival's US English HTS voice (festvox-us-slt-hts) and
is shaped with sox: a bright, quick, slightly roomy announcer for the
banners, a slower and deeper storyteller for the tale, and heavily bent
voices for the boss and the creature. A line that runs longer than its
scene allows is sped up (keeping its pitch) until it fits. Needs festival's
text2wave and sox on PATH; single-threaded; works in a temporary folder.
"""

import subprocess
import tempfile
from collections import namedtuple
from pathlib import Path

import numpy as np

import sound_effects as fx
import sound_files as files
import sound_synth as s

# pitch in cents, tempo as a speed factor, sox effects after those, and the
# drive of a soft saturation that makes the voice dense enough to carry.
Style = namedtuple("Style", "pitch tempo effects drive")

# The compander evens out the syllables so a line stays clear over the music.
_PUNCH = ["compand", "0.01,0.15", "6:-60,-60,-36,-18,0,-6", "-3", "-90", "0"]
ANNOUNCER = Style(350, 1.1, ["bass", "-4", "equalizer", "3000", "1q", "+5", *_PUNCH,
                             "reverb", "18", "50", "40"], 2.5)
NARRATOR = Style(-300, 0.95, ["bass", "+3", "equalizer", "2500", "1q", "+2", *_PUNCH,
                              "reverb", "35", "50", "70"], 1.6)
BOSS = Style(-900, 0.9, ["overdrive", "12", "reverb", "45", "50", "80"], 2.0)
CREATURE = Style(800, 1.2, ["reverb", "10", "50", "30"], 2.0)

# (file name, style, words, the length to aim for in seconds). The aim sits
# a little under what the scene allows, so the reverb tail fits too.
LINES = [
    ("intro_scene_01", NARRATOR,
     "The Castle of Nightmares. Here, the evil Dadoz of Reviru tortures innocent, little Tavik.", 7.0),
    ("intro_scene_02", NARRATOR,
     "Poor Tavik is languishing in the lowest dungeon, while depressive thoughts are hovering "
     "around him, and sapping his vital mojo.", 7.0),
    ("intro_scene_03", NARRATOR,
     "Can Tavik escape from the castle, and return to the cheerful world of his friends?", 5.6),
    ("world_01", ANNOUNCER, "World one!", 1.1),
    ("world_02", ANNOUNCER, "World two!", 1.1),
    ("world_03", ANNOUNCER, "World three!", 1.1),
    ("world_04", ANNOUNCER, "World four!", 1.1),
    ("world_05", ANNOUNCER, "World five!", 1.1),
    ("level_01", ANNOUNCER, "Level one!", 1.35),
    ("level_02", ANNOUNCER, "Level two!", 1.35),
    ("level_03", ANNOUNCER, "Level three!", 1.35),
    ("level_04", ANNOUNCER, "Level four!", 1.35),
    ("level_05", ANNOUNCER, "Level five!", 1.35),
    ("bonusround", ANNOUNCER, "Bonus round!", 1.6),
    ("well_done_moveonefloorup", ANNOUNCER, "Well done! Move one floor up.", 3.3),
    ("keep_your_spirits_up", ANNOUNCER,
     "Keep your spirits up! You're doing very well. Move up.", 3.4),
    ("your_brainpower", ANNOUNCER,
     "Your brainpower prevails, again, over the drag of depression.", 3.4),
    ("another_triumph", ANNOUNCER,
     "Another triumph of character over gloom. You're almost there!", 3.4),
    ("mottsiscoming", ANNOUNCER, "Watch out! The evil Dadoz is coming!", 3.3),
    ("ohno_toxicbubbles", ANNOUNCER, "Oh no! Toxic bubbles!", 1.85),
    ("awesome_overcome", NARRATOR,
     "Awesome! Tavik's strength of character has overcome the unspeakable terrors of the "
     "Castle of Nightmares. His return is celebrated by his friends, Zavik, Mavik and Kavi!", 13.2),
    ("game_over", NARRATOR,
     "Game over! Tavik has succumbed to the sinister sentiments of the Castle of Nightmares.", 7.4),
    ("performance_recorded", ANNOUNCER,
     "Your performance has been recorded, in the register of noble minds.", 3.75),
    ("pause", ANNOUNCER, "Pause!", 0.9),
    ("byebye", ANNOUNCER, "Bye bye!", 0.8),
]

# Wordless voices: spoken sounds bent until only the feeling is left, some
# with an effect laid under them.
CRIES = [
    ("evilmotts_laugh", BOSS, "Mwah ha ha ha ha ha haa!", 3.4),
    ("evilmotts_hit", BOSS, "Oof!", 0.6),
    ("evilmotts_die", BOSS, "Noooooo!", 1.4),
    ("eviltoxic", BOSS, "Heh heh heh!", 1.05),
    ("tavik_hit", CREATURE, "Ouch!", 0.5),
    ("tavik_dying", CREATURE, "Oh nooo!", 1.3),
    ("funny_eat", CREATURE, "Nom nom nom nom!", 0.75),
]


def _run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _duration(wav):
    data, rate = files.read_wav(wav)
    return len(data) / rate


def speak(text, style, aim, work):
    """Speaks `text` in `style`, trimmed of silence, no longer than `aim`
    seconds, as mono floats at the synthesis rate. Raises
    subprocess.CalledProcessError when festival or sox fails."""
    work = Path(work)
    script, raw, trimmed, shaped = (work / n for n in ("line.txt", "raw.wav", "trim.wav", "out.wav"))
    script.write_text(text + "\n")
    _run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-o", str(raw), str(script)])
    # -R: sox seeds its dither from the clock unless told to repeat itself.
    _run(["sox", "-R", str(raw), "-b", "16", str(trimmed),
          "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"])
    # The reverb adds a tail of about 0.15 s; leave room for it in the aim.
    spoken = _duration(trimmed) / style.tempo
    tempo = style.tempo * max(1.0, spoken / max(0.1, aim - 0.15))
    _run(["sox", "-R", str(trimmed), "-b", "16", str(shaped), "pitch", str(style.pitch),
          "tempo", "-s", f"{tempo:.4f}", *style.effects,
          "rate", str(s.RATE), "pad", "0", "0.2"])
    data, _ = files.read_wav(shaped)
    if data.ndim > 1:
        data = data.mean(axis=1)
    data = s.soft_clip(s.normalize(data, 0.0), style.drive)
    return s.trim_to(_tidy_tail(data), aim)


def _tidy_tail(x):
    """Drops the near-silent end of the reverb and fades into true silence."""
    loud = np.nonzero(np.abs(x) > 0.01 * np.max(np.abs(x)))[0]
    end = min(len(x), (loud[-1] if len(loud) else 0) + s.length(0.03))
    return s.fade_out(s.fade_in(x[:end], 0.005), 0.04)


def _with_effect(name, voice, rng):
    """Lays the boss's and the creature's cries over a matching effect."""
    end = len(voice) / s.RATE
    if name == "evilmotts_laugh":
        return s.echo(voice, 0.21, 0.35, 3)
    if name == "evilmotts_die":
        return s.mix((0, voice), (0.6, 0.5 * s.normalize(fx.special_shockwave(rng), 0)))
    if name == "eviltoxic":
        hiss = s.highpass(s.noise(1.0, rng), 2500.0) * s.envelope(1.0, 0.2, 0.2, 0.6, 0.4)
        return s.mix((0, voice), (0, 0.15 * hiss))
    if name == "tavik_dying":
        # A falling slide whistle, then the pop as the creature bursts.
        slide = s.sine(s.sweep(1400, 250, 0.9, 0.8), 0.9) * s.envelope(0.9, 0.05, 0.1, 0.8, 0.2)
        return s.mix((0, voice), (end * 0.5, 0.35 * slide),
                     (end * 0.5 + 0.85, 0.6 * s.normalize(fx.bubble_explode(rng), 0)))
    return voice


def make_lines():
    """Every spoken line and cry as {name: mono floats}."""
    out = {}
    rng = np.random.default_rng(1402)
    with tempfile.TemporaryDirectory() as work:
        for name, style, text, aim in LINES:
            out[name] = speak(text, style, aim, work)
        for name, style, text, aim in CRIES:
            out[name] = _with_effect(name, speak(text, style, aim, work), rng)
    return out
