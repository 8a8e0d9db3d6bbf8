"""The game's sound files: where each lives and how long its use lets it be.

One table shared by the generator (which must make every entry) and the
check (which holds every file to its limits). Lengths are in seconds and
come from the moments the game plays each sound: a rapid-fire shot must end
before the next shot restarts its channel, a spoken line must end before its
scene moves on. Plain data; any thread, no dependencies.
"""

import math
from collections import namedtuple

Sound = namedtuple("Sound", "folder name kind shortest longest volume")

# kind: "music" loops forever; "voice" is a spoken line; "vocal" a wordless
# voice; "sfx" an effect; "jingle" a one-shot tune.
# volume: the volume the game's code makes the sound with (tests/scripts
# holds the game's code to it).
MUSIC_SHORTEST, MUSIC_LONGEST = 15.0, 30.0
# A world's song plays through levels of up to two minutes and a quarter:
# long enough that it does not come round every few seconds.
SONG_SHORTEST, SONG_LONGEST = 48.0, 64.0

SPLASH = "splash/audio"
INTRO = "intro/audio"
GAME = "game/audio"

_TABLE = [
    # launcher
    (SPLASH, "splash_rollover", "sfx", 0.03, 0.15, 0.6),
    (SPLASH, "splash_click", "sfx", 0.03, 0.25, 0.6),
    (SPLASH, "orbanex_sound", "jingle", 1.0, 2.8, 0.7),
    # intro
    (INTRO, "orbanex_slide", "sfx", 0.2, 0.6, 0.7),
    (INTRO, "intro", "music", MUSIC_SHORTEST, MUSIC_LONGEST, 0.26),
    (INTRO, "swish01", "sfx", 0.1, 0.4, 0.4),
    (INTRO, "swish02", "sfx", 0.1, 0.4, 0.4),
    (INTRO, "swish03", "sfx", 0.1, 0.4, 0.4),
    (INTRO, "intro_scene_01", "voice", 3.0, 7.3, 0.5),
    (INTRO, "intro_scene_02", "voice", 3.0, 7.3, 0.5),
    (INTRO, "intro_scene_03", "voice", 2.0, 6.0, 0.5),
    # menus
    (GAME, "menu", "music", MUSIC_SHORTEST, MUSIC_LONGEST, 0.3),
    (GAME, "button", "sfx", 0.02, 0.2, 0.7),
    (GAME, "start", "sfx", 0.3, 1.5, 0.7),
    (GAME, "highscore", "sfx", 0.3, 1.5, 0.7),
    (GAME, "quit", "sfx", 0.2, 1.0, 0.7),
    (GAME, "byebye", "voice", 0.3, 0.9, 0.7),
    (GAME, "switch_sound", "sfx", 0.03, 0.3, 0.6),
    (GAME, "switch_pause", "sfx", 0.05, 0.4, 0.3),
    (GAME, "pause", "voice", 0.3, 1.0, 0.8),
    (GAME, "sound_on", "sfx", 0.1, 0.8, 0.3),
    (GAME, "sound_off", "sfx", 0.1, 0.8, 0.3),
    # weapons and hits
    (GAME, "tavik_shoot", "sfx", 0.03, 0.15, 1.0),
    (GAME, "xtraweapon01", "sfx", 0.03, 0.12, 0.4),
    (GAME, "xtraweapon02", "sfx", 0.1, 0.4, 0.4),
    (GAME, "xtraweapon03", "sfx", 0.03, 0.15, 0.4),
    (GAME, "xtraweapon04", "sfx", 0.02, 0.08, 0.6),
    (GAME, "bubble_hit", "sfx", 0.02, 0.1, 0.5),
    (GAME, "bubble_explode", "sfx", 0.1, 0.4, 0.7),
    (GAME, "toxic_explode", "sfx", 0.1, 0.5, 0.4),
    (GAME, "projectile_bounce", "sfx", 0.05, 0.2, 0.4),
    (GAME, "spark_explode", "sfx", 0.1, 0.5, 0.4),
    (GAME, "special_shield", "sfx", 0.2, 0.8, 0.7),
    (GAME, "bubble_repulsion", "sfx", 0.1, 0.4, 0.7),
    (GAME, "eggrelease", "sfx", 0.05, 0.3, 0.3),
    (GAME, "eggbonus", "sfx", 0.2, 0.8, 0.7),
    (GAME, "eggplosion", "sfx", 0.1, 0.5, 0.4),
    (GAME, "special_shockwave", "sfx", 0.4, 1.2, 0.7),
    (GAME, "ghost_appears", "sfx", 0.3, 1.0, 0.4),
    (GAME, "ghost_destroyed", "sfx", 0.2, 0.8, 0.4),
    # items
    (GAME, "bonus_appears", "sfx", 0.1, 0.5, 0.7),
    (GAME, "bonus_eat", "sfx", 0.1, 0.4, 0.7),
    (GAME, "bonus_star", "sfx", 0.2, 0.8, 0.7),
    (GAME, "funny_eat", "vocal", 0.2, 0.8, 0.5),
    (GAME, "funny_eat_burp", "vocal", 0.2, 1.0, 0.5),
    (GAME, "special_bonus", "sfx", 0.05, 0.3, 0.4),
    (GAME, "freeze", "sfx", 0.3, 1.5, 0.2),
    # clock
    (GAME, "timer_last5seconds", "sfx", 0.05, 0.4, 0.15),
    (GAME, "clock_alarm", "sfx", 1.5, 3.0, 0.15),
    (GAME, "timer_timeover", "sfx", 0.3, 1.5, 0.2),
    # the end boss
    (GAME, "evilmotts_shoot", "sfx", 0.05, 0.4, 0.4),
    (GAME, "holeopen", "sfx", 0.2, 1.0, 0.4),
    (GAME, "holeclose", "sfx", 0.1, 0.5, 0.4),
    (GAME, "eviltoxic", "vocal", 0.3, 1.2, 0.8),
    (GAME, "evilmotts_laugh", "vocal", 1.0, 4.0, 0.5),
    (GAME, "evilmotts_hit", "vocal", 0.1, 0.7, 0.7),
    (GAME, "evilmotts_die", "vocal", 0.8, 2.5, 0.4),
    # the creature
    (GAME, "tavik_hit", "vocal", 0.1, 0.6, 0.4),
    (GAME, "tavik_dying", "vocal", 0.5, 2.0, 1.0),
    (GAME, "berserk_on", "sfx", 0.3, 1.2, 0.5),
    (GAME, "berserk_off", "sfx", 0.3, 1.2, 0.5),
    # announcements
    (GAME, "world_01", "voice", 0.3, 1.2, 0.5),
    (GAME, "world_02", "voice", 0.3, 1.2, 0.5),
    (GAME, "world_03", "voice", 0.3, 1.2, 0.5),
    (GAME, "world_04", "voice", 0.3, 1.2, 0.5),
    (GAME, "world_05", "voice", 0.3, 1.2, 0.5),
    (GAME, "level_01", "voice", 0.3, 1.5, 0.5),
    (GAME, "level_02", "voice", 0.3, 1.5, 0.5),
    (GAME, "level_03", "voice", 0.3, 1.5, 0.5),
    (GAME, "level_04", "voice", 0.3, 1.5, 0.5),
    (GAME, "level_05", "voice", 0.3, 1.5, 0.5),
    (GAME, "bonusround", "voice", 0.3, 1.8, 0.5),
    (GAME, "well_done_moveonefloorup", "voice", 1.0, 3.6, 0.5),
    (GAME, "keep_your_spirits_up", "voice", 1.0, 3.6, 0.5),
    (GAME, "your_brainpower", "voice", 1.0, 3.6, 0.5),
    (GAME, "another_triumph", "voice", 1.0, 3.6, 0.5),
    (GAME, "mottsiscoming", "voice", 1.0, 3.6, 0.5),
    (GAME, "ohno_toxicbubbles", "voice", 0.5, 2.0, 0.5),
    (GAME, "awesome_overcome", "voice", 3.0, 14.0, 0.5),
    (GAME, "game_over", "voice", 2.0, 8.0, 0.5),
    (GAME, "performance_recorded", "voice", 1.5, 4.0, 0.5),
    # jingles
    (GAME, "finished_level", "jingle", 1.0, 2.5, 0.15),
    (GAME, "finished_world", "jingle", 1.5, 3.0, 0.15),
    # music
    (GAME, "world_song_01", "music", SONG_SHORTEST, SONG_LONGEST, 0.1),
    (GAME, "world_song_02", "music", SONG_SHORTEST, SONG_LONGEST, 0.1),
    (GAME, "world_song_03", "music", SONG_SHORTEST, SONG_LONGEST, 0.1),
    (GAME, "world_song_04", "music", SONG_SHORTEST, SONG_LONGEST, 0.1),
    (GAME, "world_song_05", "music", SONG_SHORTEST, SONG_LONGEST, 0.1),
    (GAME, "endboss", "music", SONG_SHORTEST, SONG_LONGEST, 0.05),
    (GAME, "bonus_round", "music", MUSIC_SHORTEST, MUSIC_LONGEST, 0.2),
    (GAME, "toxic_round", "music", MUSIC_SHORTEST, MUSIC_LONGEST, 0.1),
    (GAME, "gameover", "music", MUSIC_SHORTEST, MUSIC_LONGEST, 0.1),
]

SOUNDS = [Sound(*row) for row in _TABLE]

# The class volume at the default level (10 gives 0.9) under the master
# volume; the sounds the escape menu plays on the shared free channel take
# that channel's own volume instead of theirs.
CLASS_VOLUME, MASTER_VOLUME, FREE_CHANNEL_VOLUME = 0.9, 0.999, 0.6
FREE_PLAYED = {"switch_sound", "sound_on", "sound_off"}

# What a sound is held to as heard: spoken lines by their gated loudness,
# the rest by their loudest 400 ms; the menus' clicks sit under the effects.
CLICKS = {"splash_rollover", "splash_click", "button", "switch_sound"}


def category(sound):
    """"music", "voice", "click" or "effect"."""
    if sound.kind in ("music", "voice"):
        return sound.kind
    return "click" if sound.name in CLICKS else "effect"


def heard_gain(sound):
    """The gain from the file to the output at the game's default levels."""
    if sound.name in FREE_PLAYED:
        return FREE_CHANNEL_VOLUME
    return sound.volume * CLASS_VOLUME * MASTER_VOLUME


def path_of(sound):
    """Path of the file below the media folder."""
    return f"{sound.folder}/{sound.name}.ogg"

# Loudness aimed at as heard, in LUFS, and how far a file may stray from it.
TARGETS = {"music": (-30.0, 2.0), "voice": (-21.0, 1.0), "effect": (-21.0, 3.0),
           "click": (-24.0, 2.0)}
# The loudest a looping track can be mastered, as heard from its file at full
# volume, with its peaks limited under -1 dBTP and the limiter pushed as far
# as it goes before the beat pumps: a song whose volume is too low for the
# aim (the boss's, at 0.05) gets this instead, and is held to it.
LOUDEST_SONG = -8.5


def heard_target(sound):
    """(aim in LUFS as heard, tolerance in LU) of a sound."""
    aim, tolerance = TARGETS[category(sound)]
    if category(sound) == "music":
        aim = min(aim, LOUDEST_SONG + 20 * math.log10(heard_gain(sound)))
    return aim, tolerance

# The storyteller's lines; every other spoken line is the announcer's. One
# speaker's lines sit together, whatever their words.
NARRATED = {"intro_scene_01", "intro_scene_02", "intro_scene_03", "awesome_overcome", "game_over"}


def speaker(sound):
    return "narrator" if sound.name in NARRATED else "announcer"
