#!/usr/bin/python3
"""The launcher's label check passes the real label font, plates and button
looks, and fails each planted fault: a shrink of the labels, soft letters,
and plates too dark for the letters.

Usage: label_check_test.py SOURCE_ROOT
Exits 1 when a case is judged wrongly. Needs numpy and PIL, as the check
does.
"""

import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageFilter

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
sys.path.insert(0, str(ROOT / "tools"))

from art_frames import FRAMES, SPLASH1, SPLASH2, SPLASH_CELL, SPLASH_FONT  # noqa: E402
from check_images import LAUNCHER_LABELS, Report, launcher_source  # noqa: E402
from check_label_contrast import button_looks, check_label_contrast, check_label_legibility  # noqa: E402

MEDIA = ROOT / "assets" / "media"


def rgba(name):
    return np.asarray(Image.open(MEDIA / name).convert("RGBA"))


def soft(font):
    """The font with every letter drawn soft: its alpha blurred."""
    img = Image.fromarray(font, "RGBA")
    r, g, b, a = img.split()
    return np.asarray(Image.merge("RGBA", (r, g, b, a.filter(ImageFilter.BoxBlur(1)))))


def dark_plates(sheet):
    """The sheet with every button plate painted in the letters' own ink."""
    out = sheet.copy()
    for name, x, y, w, h, *_ in FRAMES[SPLASH1]:
        if name.startswith("BUTTON"):
            out[y:y + h, x:x + w, :3] = (52, 6, 72)
    return out


def legibility_failures(font, looks):
    rep = Report()
    check_label_legibility(rep, font, SPLASH_CELL, [(t, look) for t, look, _ in LAUNCHER_LABELS], looks)
    return rep.failures


def contrast_failures(sheets, font):
    rep = Report()
    buttons = [(sheet, f[0], *f[1:5]) for sheet in (SPLASH1, SPLASH2) for f in FRAMES[sheet]
               if f[0].startswith("BUTTON")]
    check_label_contrast(rep, sheets, font, SPLASH_CELL, buttons, (SPLASH1, 0, 504, 8, 8), 0.8)
    return rep.failures


def main():
    font = rgba(SPLASH_FONT)
    sheets = {SPLASH1: rgba(SPLASH1), SPLASH2: rgba(SPLASH2)}
    looks = button_looks(launcher_source(str(MEDIA)))
    shrunk = {name: (0.75, 0.75, look[2]) for name, look in looks.items()}
    # (case, failures, whether the check must fail it)
    cases = [
        ("the real labels", legibility_failures(font, looks), False),
        ("the labels shrunk to 0.75", legibility_failures(font, shrunk), True),
        ("soft letters at 1:1", legibility_failures(soft(font), looks), True),
        ("the real plates", contrast_failures(sheets, font), False),
        ("plates in the letters' ink", contrast_failures({**sheets, SPLASH1: dark_plates(sheets[SPLASH1])}, font),
         True),
    ]
    wrong = 0
    for case, failures, must_fail in cases:
        if bool(failures) != must_fail:
            wrong += 1
            print(f"WRONG {case}: {'passed' if not failures else failures[:3]}")
        else:
            print(f"ok    {case}: {len(failures)} failures")
    # A shrink fails every label, not only some letters of some.
    shrunk_labels = {f.split(":")[0] for f in legibility_failures(font, shrunk)}
    if len(shrunk_labels) != len(LAUNCHER_LABELS):
        wrong += 1
        print(f"WRONG the shrink failed {len(shrunk_labels)} labels of {len(LAUNCHER_LABELS)}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
