#!/usr/bin/env python3
"""Keeps the code in its layers.

Reads every `#include "..."` of the engine, the client and the game, and
fails, naming the file and the include, when one reaches up: a folder may
include its own files and those of the tiers below it, never a folder of its
own tier (but for the game's two halves, which use each other). The engine
never includes the game or the client, and the client uses the platform
alone. Outside the platform (and the platform's own tests) nothing includes
the headers of SDL, OpenGL, curl, sqlite, libpng or vorbis, but for the few
files that drive the real system on purpose.

    tools/check_layers.py [root]
"""
import os
import re
import sys

# From the bottom up. A tier may use every tier before it.
TIERS = [
    ['engine/platform'],
    ['engine/platform/software', 'engine/platform/sound', 'engine/platform/data'],
    ['engine/platform/display'],
    ['engine/platform/headless', 'engine/platform/sdl'],
    ['engine/resources', 'engine/scene', 'online'],
    ['engine/effects'],
    ['engine/drawing'],
    ['engine/images', 'engine/audio'],
    ['engine/text'],
    ['engine/launcher'],
    ['engine'],
    ['game', 'game/shell', 'game/play'],
]
# Folders of one tier that may include each other.
SHARED_TIERS = {'game'}

# The outside libraries only the platform talks to.
SYSTEM_HEADER = re.compile(r'(SDL[\w.]*|GL/|EGL/|curl/|sqlite3\.h|png\.h|pngconf\.h|vorbis/|ogg/)')
# Files that drive the real system on purpose: the mouse and keyboard of the
# X server, and OpenGL beside the engine's own drawing in a benchmark.
SYSTEM_ALLOWED = {
    'tests/game/play/full_screen_mouse_test.cpp',
    'tests/game/play/score_entry_real_typing_test.cpp',
    'bench/draw_bench.cpp',
}
SOURCE_FOLDERS = ['engine', 'online', 'game', 'tests', 'bench', 'tools', 'fuzz']

TIER_OF = {folder: index for index, tier in enumerate(TIERS) for folder in tier}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def layered_folder(path):
    """The table's folder a path belongs to, or None outside the layers."""
    if not path.startswith(('engine/', 'online/', 'game/')):
        return None
    return os.path.dirname(path)


def sources(root):
    for top in SOURCE_FOLDERS:
        for folder, subfolders, names in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(name for name in subfolders if not name.startswith('.'))
            for name in sorted(names):
                if name.endswith(('.h', '.cpp')):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, '/'), full


def layer_fault(source, target):
    """Why `source` may not include `target`, or None."""
    here, there = layered_folder(source), layered_folder(target)
    if here is None or there is None or here == there:
        return None
    if here.startswith('engine') and there.startswith(('game', 'online')):
        return 'the engine includes the game or the client'
    if here == 'online' and not there.startswith('engine/platform'):
        return 'the client uses the platform alone'
    for folder in (here, there):
        if folder not in TIER_OF:
            return f'{folder} is not in the layer table'
    if TIER_OF[there] < TIER_OF[here]:
        return None
    if TIER_OF[there] == TIER_OF[here]:
        if TIERS[TIER_OF[here]][0] in SHARED_TIERS:
            return None
        return f'{there} is beside {here}, not below it'
    return f'{there} is above {here}'


def check(root):
    faults = []
    uses = set()
    for path, full in sources(root):
        with open(full, encoding='utf-8', errors='replace') as file:
            text = file.read()
        for bracket, header in INCLUDE.findall(text):
            if bracket == '<':
                outside = not path.startswith(('engine/platform/', 'tests/engine/platform/'))
                if outside and SYSTEM_HEADER.match(header) and path not in SYSTEM_ALLOWED:
                    faults.append(f'{path}: #include <{header}>: only the platform talks to this library')
                continue
            fault = layer_fault(path, header)
            if fault:
                faults.append(f'{path}: #include "{header}": {fault}')
            here, there = layered_folder(path), layered_folder(header)
            if here and there and here != there:
                uses.add((here, there))
    for here, there in sorted(uses):
        if here < there and (there, here) in uses and here.startswith('engine'):
            faults.append(f'{here} and {there} include each other')
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f'check_layers: {len(faults)} include(s) against the layers', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
