"""Where every picture sits in our image files.

The game cuts its frames from these files by fixed rectangles, so the
generators draw into exactly these boxes and check_images.py holds the
files to them. Each frame is (name, x, y, w, h, kind): "opaque" frames are
pasted as window pictures and must be fully covered, "sprite" frames need
some ink, "clear" areas are filled by the game at run time and stay empty.
"""

SPLASH1 = "splash/image/splash_baselayout1.png"
SPLASH2 = "splash/image/splash_baselayout2.png"
SPLASH_FONT = "splash/image/splash_font.png"
INTRO_FONT = "intro/image/intro_font.png"
STORY = ["intro/image/story_image%d.png" % i for i in (1, 2, 3)]
FONT_TAVIK = "game/image/font_tavik.png"
LOGO = "game/image/tavik_logo.png"
POWER_UPS = "game/image/power_ups.png"
ENEMY_BONUS = "game/image/enemy_bonus.png"
BACKGROUNDS = ["game/image/background_world_%d.png" % i for i in range(1, 7)]

ALL_IMAGES = [SPLASH1, SPLASH2, SPLASH_FONT, INTRO_FONT] + STORY + \
    [FONT_TAVIK, LOGO, POWER_UPS, ENEMY_BONUS] + BACKGROUNDS


def _pairs(name, x, y1, y2, w, h):
    return [(name + "1", x, y1, w, h, "opaque"), (name + "2", x, y2, w, h, "opaque")]


FRAMES = {
    SPLASH1: [
        ("BACKGROUND", 0, 0, 320, 240, "opaque"),
        ("BACKGROUNDVER", 0, 240, 320, 240, "opaque"),
        *_pairs("BUTTONVISITSCORE", 360, 8, 56, 144, 32),
        *_pairs("BUTTONDIRECTX", 328, 112, 160, 88, 32),
        *_pairs("BUTTONOPENGL", 416, 112, 160, 88, 32),
        *_pairs("BUTTONFULLSCREEN", 328, 208, 256, 88, 32),
        *_pairs("BUTTONWINDOW", 416, 208, 256, 88, 32),
        ("LOADINGBARPATTERN", 320, 416, 54, 48, "opaque"),
        ("LOADINGBARMASK", 320, 464, 192, 48, "sprite"),
        ("BRIGHT", 0, 504, 8, 8, "sprite"),
    ],
    SPLASH2: [
        ("TITLE", 0, 0, 320, 144, "sprite"),
        ("ABOUT", 0, 144, 320, 192, "sprite"),
        ("SCORES", 0, 336, 320, 64, "sprite"),
        ("OPTIONSDRIVER", 0, 400, 320, 56, "sprite"),
        ("OPTIONSSCREEN", 0, 456, 320, 56, "sprite"),
        *_pairs("BUTTONSTART", 320, 8, 72, 192, 48),
        *_pairs("BUTTONABOUT", 328, 136, 184, 80, 32),
        *_pairs("BUTTONSCORE", 424, 136, 184, 80, 32),
        *_pairs("BUTTONOPTION", 328, 232, 280, 80, 32),
        *_pairs("BUTTONBACK", 424, 232, 280, 80, 32),
        *_pairs("BUTTONVISITWEB", 344, 328, 376, 160, 32),
    ],
    LOGO: [
        ("LOGO", 0, 0, 192, 240, "sprite"),
        ("LOGOBLUR", 192, 0, 220, 240, "clear"),
        ("CURSOR", 0, 256, 32, 32, "sprite"),
        ("CORNER", 32, 256, 32, 32, "sprite"),
        ("HEARTIMAGE", 128, 256, 64, 64, "sprite"),
        ("CLOCK", 192, 256, 64, 64, "sprite"),
        ("ALARM1", 256, 256, 64, 64, "sprite"),
        ("ALARM2", 320, 256, 64, 64, "sprite"),
        ("MUTEOFF", 384, 256, 64, 64, "sprite"),
        ("MUTEON", 448, 256, 64, 64, "sprite"),
        ("TITLE", 0, 320, 512, 192, "sprite"),
    ],
    POWER_UPS: [
        ("RAPIDICON", 0, 0, 64, 64, "sprite"),
        ("TAVIKICON", 64, 0, 64, 64, "sprite"),
        ("2WAYICON", 128, 0, 64, 64, "sprite"),
        ("4WAYICON", 192, 0, 64, 64, "sprite"),
        ("SHOCKWAVEICON", 256, 0, 64, 64, "sprite"),
        ("EGGICON", 320, 0, 64, 64, "sprite"),
        ("SPARKICON", 384, 0, 64, 64, "sprite"),
        ("SPARKTHUNDER", 448, 0, 64, 384, "sprite"),
        ("RAPIDBULLET", 0, 64, 64, 64, "sprite"),
        ("TAVIKBULLET", 64, 64, 64, 64, "sprite"),
        ("2WAYBULLET", 128, 64, 64, 64, "sprite"),
        ("4WAYBULLET", 192, 64, 64, 64, "sprite"),
        ("SHOCKWAVEMINICLOUD", 256, 64, 64, 64, "sprite"),
        ("EGGDOTCLOUD", 320, 64, 64, 64, "sprite"),
        ("SPARKBULLET", 384, 64, 64, 64, "sprite"),
        ("RAPIDIMPACT", 0, 128, 64, 64, "sprite"),
        ("SHOCKWAVEBIGCLOUD", 192, 128, 128, 128, "sprite"),
        ("EGGMINICLOUD", 320, 128, 64, 64, "sprite"),
        ("SPARKIMPACT", 384, 128, 64, 64, "sprite"),
        ("GHOSTSPOTLIGHT", 128, 192, 64, 64, "sprite"),
        ("EGG1", 320, 192, 64, 64, "sprite"),
        ("EGG2", 320, 256, 64, 64, "sprite"),
        ("EGG3", 320, 320, 64, 64, "sprite"),
        ("BLUESPOTLIGHT", 0, 256, 64, 64, "sprite"),
        ("YELLOWSHIELDSPOTLIGHT", 64, 256, 64, 64, "sprite"),
        ("GHOSTSHOOT2", 128, 256, 64, 64, "sprite"),
        ("DARKSHIELDICON", 192, 256, 64, 64, "sprite"),
        ("DARKSHIELDBULLET", 256, 256, 64, 64, "sprite"),
        ("SIMPLEBULLET", 384, 256, 32, 32, "sprite"),
        ("BLUEIMPACT", 0, 320, 64, 64, "sprite"),
        ("YELLOWSHIELDIMPACT", 64, 320, 64, 64, "sprite"),
        ("GHOSTSHOOT1", 128, 320, 64, 64, "sprite"),
        ("WALK", 192, 320, 128, 128, "sprite"),
        ("BLUEBULLET", 0, 384, 64, 64, "sprite"),
        ("YELLOWSHIELDBULLET", 64, 384, 64, 64, "sprite"),
        ("GHOSTWALK", 128, 384, 64, 64, "sprite"),
        ("EGGSPOTLIGHT", 320, 384, 64, 64, "sprite"),
        ("SPARKEXPLOSION", 384, 384, 128, 128, "sprite"),
        ("BLUEICON", 0, 448, 64, 64, "sprite"),
        ("YELLOWSHIELDICON", 64, 448, 64, 64, "sprite"),
        ("GHOSTICON", 128, 448, 64, 64, "sprite"),
        ("BERSERKICON", 192, 448, 64, 64, "sprite"),
    ],
    ENEMY_BONUS: [
        ("BIGBUBBLE", 0, 0, 192, 192, "sprite"),
        ("MEDIUMBUBBLE", 192, 0, 128, 128, "sprite"),
        ("TINYBUBBLE", 320, 0, 64, 64, "sprite"),
        ("BONUSICON", 384, 0, 64, 64, "sprite"),
        ("TOXICBUBBLE", 320, 64, 64, 64, "sprite"),
        ("TOXICRAY", 384, 64, 32, 64, "sprite"),
        ("SMALLBUBBLE", 192, 128, 96, 96, "sprite"),
        ("TOXICBUB", 320, 128, 64, 64, "sprite"),
        ("MOTTSBUBBLE", 0, 224, 224, 224, "sprite"),
        ("MOTTSTOXICHOLE", 224, 224, 96, 96, "sprite"),
        ("MOTTSBULLETBUBBLE", 352, 224, 64, 64, "sprite"),
        ("MOTTSTOXICBUBBLE", 352, 288, 64, 64, "sprite"),
        ("MOTTSSMOKE1", 224, 320, 64, 64, "sprite"),
        ("MOTTSSMOKE2", 288, 320, 64, 64, "sprite"),
        ("MOTTSSMOKE3", 224, 384, 64, 64, "sprite"),
        ("MOTTSSMOKE4", 288, 384, 64, 64, "sprite"),
        ("SPOTLIGHT", 352, 352, 64, 64, "sprite"),
        ("MOTTSTOXICWARP", 352, 416, 64, 32, "sprite"),
        ("STAR", 448, 384, 64, 64, "sprite"),
        ("YELLOWSTARICON", 0, 448, 64, 64, "sprite"),
        ("PURPLESTARICON", 64, 448, 64, 64, "sprite"),
        ("GREENSTARICON", 128, 448, 64, 64, "sprite"),
        ("DIAMONDICON", 192, 448, 64, 64, "sprite"),
        ("HEARTICON", 256, 448, 64, 64, "sprite"),
        ("TIMEICON", 320, 448, 64, 64, "sprite"),
        ("FREEZEICON", 384, 448, 64, 64, "sprite"),
        ("RANDOMICON", 448, 448, 64, 64, "sprite"),
    ],
    FONT_TAVIK: [
        *[("WALK%d" % i, i * 64, 384, 64, 64, "sprite") for i in range(4)],
        ("HIT1", 0, 448, 64, 64, "sprite"),
        ("HIT2", 64, 448, 64, 64, "sprite"),
        ("SHOOT1", 128, 448, 64, 64, "sprite"),
        ("SHOOT2", 192, 448, 64, 64, "sprite"),
        ("TRAIL1", 256, 448, 64, 64, "sprite"),
        ("TRAIL2", 320, 448, 64, 64, "sprite"),
        ("DIE1", 384, 448, 32, 32, "sprite"),
        ("DIE2", 416, 448, 32, 32, "sprite"),
        ("DIE3", 384, 480, 32, 32, "sprite"),
        ("DIE4", 416, 480, 32, 32, "sprite"),
    ],
    INTRO_FONT: [
        ("ORNAMENT", 256, 448, 128, 64, "sprite"),
        ("CORNER", 384, 448, 64, 64, "sprite"),
        ("TOP", 448, 448, 64, 32, "sprite"),
        ("BOTTOM", 448, 480, 64, 32, "sprite"),
    ],
}

# A story picture's scene fills its left STORY_SCENE_W columns; the rest of
# its 352 stay clear of the scene, for the story lines that start there.
STORY_SCENE_W = 318

_STORY_FRAMES = [
    [("PICTURE", 0, 0, 352, 320, "story"), ("SCARY", 352, 0, 160, 96, "sprite"),
     ("EVILMOTTS", 0, 320, 128, 128, "sprite"), ("TAVIK", 160, 320, 96, 96, "sprite"),
     ("HELP", 256, 320, 256, 160, "sprite")],
    [("PICTURE", 0, 0, 352, 320, "story"), ("POORTAVIK", 0, 320, 256, 192, "sprite"),
     ("SIGH", 256, 320, 256, 160, "sprite")],
    [("PICTURE", 0, 0, 352, 320, "story"), ("TAKETHIS", 0, 320, 224, 192, "sprite"),
     ("ANDTHIS", 256, 320, 192, 128, "sprite"), ("THIS", 352, 0, 128, 96, "sprite")],
]
for _path, _frames in zip(STORY, _STORY_FRAMES):
    FRAMES[_path] = _frames

# Character sets the game cuts its two proportional fonts by, cell size and columns.
GAME_CHARSET = "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xa1\xbf\xb4\xa8\xaf<"
GAME_CELL = 54
INTRO_CHARSET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'\xa1!,.:;\xbf?-\xa8"
INTRO_CELL = 56
SPLASH_CELL = 32
# The first cell row the label capitals of the launcher's font start on.
LABEL_TOP = 14


def charset_cell(charset, ch, cell, image_width=512):
    """Top-left corner of a character's cell in a character-set font."""
    i = charset.index(ch)
    cols = image_width // cell
    return (i % cols) * cell, (i // cols) * cell
