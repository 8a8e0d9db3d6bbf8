#!/usr/bin/env python3
"""Puts deliberate one-line faults into the game's code, one at a time,
builds the test program that should notice, runs it and reports the faults
that no test caught.

    tools/mutate.py [--list FILE] [--build DIR] [--jobs N] [NAME...]

The faults are listed in tools/mutations.txt (see the head of that file);
NAME picks some of them by name. Run by hand, not by CI: each fault costs a
build and a run. The build goes to its own folder (build-mutate/, or
--build), configured once, so a developer's build/ is left alone. Every
changed file gets its bytes and its time stamp back after each fault, also
when the run is interrupted, and the mutated objects are dropped from the
mutation build so that the next fault builds on the real code.
Exit status: 0 when every fault was caught, 1 when some were not, 2 when
the list or the tree is wrong.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


class Fault:
    def __init__(self, name, program, tests, path, before, after, line):
        self.name = name
        self.program = program
        self.tests = tests
        self.path = path
        self.before = before
        self.after = after
        self.line = line


def unescape(text):
    return text.replace("\\n", "\n").replace("\\t", "\t")


def read_list(path):
    """Blocks of 'name:', 'program:', 'tests:', 'file:', 'from:', 'to:'
    lines, one block a fault, blank lines between; '#' starts a comment
    line."""
    faults, block, start = [], {}, 0
    lines = path.read_text(encoding="utf-8").splitlines() + [""]
    for number, raw in enumerate(lines, 1):
        if raw.startswith("#"):
            continue
        if not raw.strip():
            if block:
                missing = {"name", "program", "file", "from", "to"} - block.keys()
                if missing:
                    sys.exit(f"{path}:{start}: fault without {', '.join(sorted(missing))}")
                faults.append(Fault(block["name"], block["program"], block.get("tests", "*"),
                                    block["file"], unescape(block["from"]),
                                    unescape(block["to"]), start))
                block = {}
            continue
        key, _, value = raw.partition(":")
        if not block:
            start = number
        key = key.strip()
        if key in ("from", "to"):
            # Indentation counts: only the one space after the colon goes.
            block[key] = value[1:] if value.startswith(" ") else value
        else:
            block[key] = value.strip()
    return faults


class Restorer:
    """Keeps each file's bytes and time stamp, and puts them back."""

    def __init__(self):
        self.saved = {}

    def keep(self, path):
        if path not in self.saved:
            self.saved[path] = (path.read_bytes(), path.stat())

    def restore(self):
        for path, (data, stat) in self.saved.items():
            path.write_bytes(data)
            os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
        restored = list(self.saved)
        self.saved.clear()
        return restored


def drop_objects(build, source):
    """The mutation build compiled the mutated file; its objects go, so
    the restored file (whose time stamp is older) is compiled again."""
    relative = source.relative_to(ROOT)
    folder = build / relative.parent
    for obj in folder.glob(f"CMakeFiles/*.dir/{relative.name}.o"):
        obj.unlink()


def run(command, log, env=None, timeout=None):
    with open(log, "ab") as out:
        out.write(("\n$ " + " ".join(command) + "\n").encode())
        out.flush()
        try:
            return subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, env=env,
                                  timeout=timeout, start_new_session=True).returncode
        except subprocess.TimeoutExpired:
            return 124


def test_env(scratch):
    env = dict(os.environ)
    env.update({"TMPDIR": scratch, "TEST_TMPDIR": scratch,
                "XDG_CONFIG_HOME": f"{scratch}/config", "XDG_DATA_HOME": f"{scratch}/data",
                "SDL_AUDIODRIVER": "dummy"})
    return env


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--list", type=Path, default=ROOT / "tools" / "mutations.txt")
    parser.add_argument("--build", type=Path, default=ROOT / "build-mutate")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=int, default=900, help="seconds per test run")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()

    faults = read_list(args.list)
    if args.names:
        unknown = set(args.names) - {f.name for f in faults}
        if unknown:
            sys.exit(f"no such fault: {', '.join(sorted(unknown))}")
        faults = [f for f in faults if f.name in args.names]

    # Every fault must name text that occurs exactly once, checked before
    # anything changes.
    bad = False
    for f in faults:
        path = ROOT / f.path
        if path.suffix != ".cpp":
            print(f"{f.name}: {f.path} is no .cpp file (a header would need a wider rebuild)")
            bad = True
        elif not path.exists():
            print(f"{f.name}: {f.path} does not exist")
            bad = True
        elif path.read_text(encoding="utf-8").count(f.before) != 1:
            print(f"{f.name}: its 'from' text is not found exactly once in {f.path}")
            bad = True
    if bad:
        return 2

    build = args.build.resolve()
    log = build / "mutate.log"
    build.mkdir(parents=True, exist_ok=True)
    log.write_bytes(b"")
    if run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
            "-DTAVIK_BUILD_TESTS=ON", "-DTAVIK_BUILD_BENCH=OFF"], log) != 0:
        print(f"configure failed, see {log}")
        return 2
    programs = sorted({f.program for f in faults})
    if run(["cmake", "--build", str(build), "-j", str(args.jobs), "--target", *programs], log) != 0:
        print(f"the unchanged tree does not build, see {log}")
        return 2

    restorer = Restorer()

    def stop(signum, _frame):
        raise KeyboardInterrupt(f"signal {signum}")

    for signum in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, stop)

    xvfb = shutil.which("xvfb-run")
    results = []
    try:
        for f in faults:
            started = time.monotonic()
            path = ROOT / f.path
            restorer.keep(path)
            text = path.read_text(encoding="utf-8")
            path.write_text(text.replace(f.before, f.after, 1), encoding="utf-8")
            with open(log, "ab") as out:
                out.write(f"\n=== {f.name} ({f.path})\n".encode())
            if run(["cmake", "--build", str(build), "-j", str(args.jobs), "--target", f.program],
                   log) != 0:
                verdict = "does not build"
            else:
                with tempfile.TemporaryDirectory(prefix="tavik-mutate-") as scratch:
                    command = [str(build / "tests" / f.program), f"--gtest_filter={f.tests}"]
                    if xvfb:
                        command = [xvfb, "-a", "-s", "-screen 0 1280x1024x24", *command]
                    status = run(command, log, env=test_env(scratch), timeout=args.timeout)
                verdict = "caught" if status != 0 else "MISSED"
            for restored in restorer.restore():
                drop_objects(build, restored)
            seconds = time.monotonic() - started
            results.append((f, verdict))
            print(f"{verdict:15} {f.name:40} {f.program:14} {seconds:6.0f} s", flush=True)
    except KeyboardInterrupt:
        for restored in restorer.restore():
            drop_objects(build, restored)
        print("interrupted; every file is back as it was")
        return 130
    finally:
        for restored in restorer.restore():
            drop_objects(build, restored)

    missed = [f for f, verdict in results if verdict != "caught"]
    print(f"\n{len(results) - len(missed)} of {len(results)} faults caught")
    for f in missed:
        print(f"  not caught: {f.name} ({f.path}, fault at line {f.line} of the list)")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
