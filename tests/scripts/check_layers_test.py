#!/usr/bin/python3
"""The layering check passes a tree that keeps its layers and names each
planted include that goes against them.

Usage: check_layers_test.py SOURCE_ROOT
Each case is a small tree of a few files made here: one include planted in
a tree that is otherwise sound. Exits 1 when a case is judged wrongly.
"""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve() / "tools"))

import check_layers  # noqa: E402

# A sound tree: each folder uses the ones below it.
SOUND_TREE = {
    "engine/platform/event.h": "",
    "engine/platform/display/display.h": '#include "engine/platform/event.h"\n',
    "engine/platform/sdl/sdl_display.cpp": '#include "engine/platform/display/display.h"\n#include <SDL.h>\n',
    "engine/scene/thing.h": '#include "engine/platform/event.h"\n',
    "engine/effects/fx_walk.cpp": '#include "engine/scene/thing.h"\n',
    "engine/text/text.h": '#include "engine/scene/thing.h"\n#include "engine/effects/fx_kinds.h"\n',
    "engine/engine_module.cpp": '#include "engine/text/text.h"\n',
    "online/score_service.cpp": '#include "engine/platform/event.h"\n',
    "game/shell/menu.cpp": '#include "game/play/level.h"\n#include "online/score_service.h"\n',
    "game/play/level.cpp": '#include "game/shell/menu.h"\n#include "engine/engine_module.h"\n',
    "tests/engine/platform/sdl/sdl_test.cpp": "#include <SDL.h>\n",
    "tests/game/play/full_screen_mouse_test.cpp": "#include <SDL.h>\n",
}

# (case, file planted, its text, the words the fault must hold)
PLANTED = [
    ("an engine module includes one above it", "engine/scene/layer.cpp",
     '#include "engine/text/text.h"\n', 'engine/scene/layer.cpp: #include "engine/text/text.h": engine/text is above'),
    ("two modules of one tier", "engine/images/sprite.cpp",
     '#include "engine/audio/audio.h"\n', "engine/audio is beside engine/images"),
    ("the platform includes the engine", "engine/platform/display/image.cpp",
     '#include "engine/scene/thing.h"\n', "engine/scene is above engine/platform/display"),
    ("the platform's top includes a part below it", "engine/platform/timer.cpp",
     '#include "engine/platform/display/display.h"\n', "engine/platform/display is above engine/platform"),
    ("the engine includes the game", "engine/drawing/vexel2d.cpp",
     '#include "game/shell/menu.h"\n', "the engine includes the game or the client"),
    ("the engine includes the client", "engine/launcher/gui_menu.cpp",
     '#include "online/score_service.h"\n', "the engine includes the game or the client"),
    ("the client includes the engine", "online/reply.cpp",
     '#include "engine/scene/thing.h"\n', "the client uses the platform alone"),
    ("a folder missing from the table", "engine/physics/body.cpp",
     '#include "engine/scene/thing.h"\n', "engine/physics is not in the layer table"),
    ("the game includes SDL", "game/play/mouse.cpp",
     "#include <SDL.h>\n", "game/play/mouse.cpp: #include <SDL.h>"),
    ("an engine module includes OpenGL", "engine/drawing/driver_gl.cpp",
     "#include <GL/gl.h>\n", "#include <GL/gl.h>"),
    ("a test outside the platform includes sqlite", "tests/game/shell/scores_test.cpp",
     "#include <sqlite3.h>\n", "#include <sqlite3.h>"),
    ("a tool includes libpng", "tools/icons.cpp", "#include <png.h>\n", "#include <png.h>"),
    ("the client includes curl", "online/post.cpp", "#include <curl/curl.h>\n", "#include <curl/curl.h>"),
    ("the engine includes vorbis", "engine/audio/music.cpp",
     "#include <vorbis/vorbisfile.h>\n", "#include <vorbis/vorbisfile.h>"),
]


def make_tree(root, files):
    for name, text in files.items():
        path = Path(root) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_in_its_layers_passes(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, SOUND_TREE)
            self.assertEqual(check_layers.check(root), [])

    def test_each_planted_include_is_named(self):
        for case, name, text, fault in PLANTED:
            with self.subTest(case), tempfile.TemporaryDirectory() as root:
                make_tree(root, {**SOUND_TREE, name: text})
                faults = check_layers.check(root)
                self.assertTrue(faults, case)
                self.assertIn(fault, faults[0])
                # Beyond the include itself, only the loop it closes.
                for other in faults[1:]:
                    self.assertIn("include each other", other)

    def test_two_engine_folders_that_include_each_other_are_named(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**SOUND_TREE, "engine/scene/entity.cpp": '#include "engine/effects/fx_kinds.h"\n'})
            faults = check_layers.check(root)
            self.assertIn("engine/effects and engine/scene include each other", faults)

    def test_the_real_tree_keeps_its_layers(self):
        self.assertEqual(check_layers.check(str(Path(sys.argv[1] if len(sys.argv) > 1 else "."))), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
