"""The game's sound files: where each lives and how long its use lets it be.

One table shared by the generator (which must make every entry) and the
check (which holds every file to its limits). Lengths are in seconds and
come from the moments the game plays each sound: a rapid-fire shot must end
before the next shot restarts its channel, a spoken line must end before its
scene moves on. Plain data; any thread, no dependencies.
"""

from collections import namedtuple

Sound = namedtuple("Sound", "folder name kind shortest longest")

# kind: "music" loops forever; "voice" is a spoken line; "vocal" a wordless
# voice; "sfx" an effect; "jingle" a one-shot tune.
MUSIC_SHORTEST, MUSIC_LONGEST = 15.0, 30.0

SPLASH = "splash/audio"
INTRO = "intro/audio"
GAME = "game/audio"

_TABLE = [
    # launcher
    (SPLASH, "splash_rollover", "sfx", 0.03, 0.15),
    (SPLASH, "splash_click", "sfx", 0.03, 0.25),
    (SPLASH, "orbanex_sound", "jingle", 1.0, 2.8),
    # intro
    (INTRO, "orbanex_slide", "sfx", 0.2, 0.6),
    (INTRO, "intro", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (INTRO, "swish01", "sfx", 0.1, 0.4),
    (INTRO, "swish02", "sfx", 0.1, 0.4),
    (INTRO, "swish03", "sfx", 0.1, 0.4),
    (INTRO, "intro_scene_01", "voice", 3.0, 7.3),
    (INTRO, "intro_scene_02", "voice", 3.0, 7.3),
    (INTRO, "intro_scene_03", "voice", 2.0, 6.0),
    # menus
    (GAME, "menu", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "button", "sfx", 0.02, 0.2),
    (GAME, "start", "sfx", 0.3, 1.5),
    (GAME, "highscore", "sfx", 0.3, 1.5),
    (GAME, "quit", "sfx", 0.2, 1.0),
    (GAME, "byebye", "voice", 0.3, 0.9),
    (GAME, "switch_sound", "sfx", 0.03, 0.3),
    (GAME, "switch_pause", "sfx", 0.05, 0.4),
    (GAME, "pause", "voice", 0.3, 1.0),
    (GAME, "sound_on", "sfx", 0.1, 0.8),
    (GAME, "sound_off", "sfx", 0.1, 0.8),
    # weapons and hits
    (GAME, "tavik_shoot", "sfx", 0.03, 0.15),
    (GAME, "xtraweapon01", "sfx", 0.03, 0.12),
    (GAME, "xtraweapon02", "sfx", 0.1, 0.4),
    (GAME, "xtraweapon03", "sfx", 0.03, 0.15),
    (GAME, "xtraweapon04", "sfx", 0.02, 0.08),
    (GAME, "bubble_hit", "sfx", 0.02, 0.1),
    (GAME, "bubble_explode", "sfx", 0.1, 0.4),
    (GAME, "toxic_explode", "sfx", 0.1, 0.5),
    (GAME, "projectile_bounce", "sfx", 0.05, 0.2),
    (GAME, "spark_explode", "sfx", 0.1, 0.5),
    (GAME, "special_shield", "sfx", 0.2, 0.8),
    (GAME, "bubble_repulsion", "sfx", 0.1, 0.4),
    (GAME, "eggrelease", "sfx", 0.05, 0.3),
    (GAME, "eggbonus", "sfx", 0.2, 0.8),
    (GAME, "eggplosion", "sfx", 0.1, 0.5),
    (GAME, "special_shockwave", "sfx", 0.4, 1.2),
    (GAME, "ghost_appears", "sfx", 0.3, 1.0),
    (GAME, "ghost_destroyed", "sfx", 0.2, 0.8),
    # items
    (GAME, "bonus_appears", "sfx", 0.1, 0.5),
    (GAME, "bonus_eat", "sfx", 0.1, 0.4),
    (GAME, "bonus_star", "sfx", 0.2, 0.8),
    (GAME, "funny_eat", "vocal", 0.2, 0.8),
    (GAME, "funny_eat_burp", "vocal", 0.2, 1.0),
    (GAME, "special_bonus", "sfx", 0.05, 0.3),
    (GAME, "freeze", "sfx", 0.3, 1.5),
    # clock
    (GAME, "timer_last5seconds", "sfx", 0.05, 0.4),
    (GAME, "clock_alarm", "sfx", 1.5, 3.0),
    (GAME, "timer_timeover", "sfx", 0.3, 1.5),
    # the end boss
    (GAME, "evilmotts_shoot", "sfx", 0.05, 0.4),
    (GAME, "holeopen", "sfx", 0.2, 1.0),
    (GAME, "holeclose", "sfx", 0.1, 0.5),
    (GAME, "eviltoxic", "vocal", 0.3, 1.2),
    (GAME, "evilmotts_laugh", "vocal", 1.0, 4.0),
    (GAME, "evilmotts_hit", "vocal", 0.1, 0.7),
    (GAME, "evilmotts_die", "vocal", 0.8, 2.5),
    # the creature
    (GAME, "tavik_hit", "vocal", 0.1, 0.6),
    (GAME, "tavik_dying", "vocal", 0.5, 2.0),
    (GAME, "berserk_on", "sfx", 0.3, 1.2),
    (GAME, "berserk_off", "sfx", 0.3, 1.2),
    # announcements
    (GAME, "world_01", "voice", 0.3, 1.2),
    (GAME, "world_02", "voice", 0.3, 1.2),
    (GAME, "world_03", "voice", 0.3, 1.2),
    (GAME, "world_04", "voice", 0.3, 1.2),
    (GAME, "world_05", "voice", 0.3, 1.2),
    (GAME, "level_01", "voice", 0.3, 1.5),
    (GAME, "level_02", "voice", 0.3, 1.5),
    (GAME, "level_03", "voice", 0.3, 1.5),
    (GAME, "level_04", "voice", 0.3, 1.5),
    (GAME, "level_05", "voice", 0.3, 1.5),
    (GAME, "bonusround", "voice", 0.3, 1.8),
    (GAME, "well_done_moveonefloorup", "voice", 1.0, 3.6),
    (GAME, "keep_your_spirits_up", "voice", 1.0, 3.6),
    (GAME, "your_brainpower", "voice", 1.0, 3.6),
    (GAME, "another_triumph", "voice", 1.0, 3.6),
    (GAME, "mottsiscoming", "voice", 1.0, 3.6),
    (GAME, "ohno_toxicbubbles", "voice", 0.5, 2.0),
    (GAME, "awesome_overcome", "voice", 3.0, 14.0),
    (GAME, "game_over", "voice", 2.0, 8.0),
    (GAME, "performance_recorded", "voice", 1.5, 4.0),
    # jingles
    (GAME, "finished_level", "jingle", 1.0, 2.5),
    (GAME, "finished_world", "jingle", 1.5, 3.0),
    # music
    (GAME, "world_song_01", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "world_song_02", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "world_song_03", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "world_song_04", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "world_song_05", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "endboss", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "bonus_round", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "toxic_round", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
    (GAME, "gameover", "music", MUSIC_SHORTEST, MUSIC_LONGEST),
]

SOUNDS = [Sound(*row) for row in _TABLE]


def path_of(sound):
    """Path of the file below the media folder."""
    return f"{sound.folder}/{sound.name}.ogg"
