"""Turns a list of note events into a stereo, seamlessly looping track.

A loop is rendered once with every note ringing out past the loop's end;
that overhang is then added back onto the start, which is exactly what the
listener hears when the track plays again from the top. So the join needs
no cross-fade and the loop keeps its exact sample count. Built on
sound_synth and sound_instruments; single-threaded.
"""

from collections import namedtuple

import numpy as np

import sound_instruments as inst
import sound_synth as s

# beat and beats are in quarter notes; pan runs from -1 (left) to 1 (right).
Event = namedtuple("Event", "beat beats instrument note velocity pan")

# Default bus levels: the low end is held back so that the tune carries the
# track and the game's effects find room above the beat.
BUS_LEVELS = {"kick": 0.75, "bass": 0.8, "synthbass": 0.8}


def _pan_gains(pan):
    angle = (pan + 1.0) * np.pi / 4
    return np.cos(angle), np.sin(angle)


def _render_buses(events, bpm, n, rng, mix, echoes):
    beat_len = 60.0 / bpm
    buses = {}
    for ev in events:
        render = inst.INSTRUMENTS[ev.instrument]
        note = render(inst.midi_hz(ev.note), ev.beats * beat_len, ev.velocity, rng)
        start = s.length(ev.beat * beat_len)
        note = note[:max(0, n - start)]
        bus = buses.setdefault(ev.instrument, np.zeros((n, 2)))
        left, right = _pan_gains(ev.pan)
        bus[start:start + len(note), 0] += left * note
        bus[start:start + len(note), 1] += right * note
    out = np.zeros((n, 2))
    for name, bus in buses.items():
        if name in echoes:
            bus = _ping_pong(bus, s.length(echoes[name][0] * beat_len), echoes[name][1])
        out += mix.get(name, BUS_LEVELS.get(name, 1.0)) * bus
    return out


def _master(x):
    x = s.soft_clip(x / max(1e-9, np.max(np.abs(x))) * 1.2, 1.1)
    return s.normalize(x, -1.5)


def render_once(events, bpm, duration, rng, mix=None, echoes=None):
    """Renders a one-shot tune of `duration` seconds (N x 2), fading the
    last 50 ms so whatever still rings ends in silence."""
    out = _render_buses(events, bpm, s.length(duration), rng, mix or {}, echoes or {})
    out[-s.length(0.05):] *= np.linspace(1.0, 0.0, s.length(0.05))[:, None]
    return _master(out)


def render_loop(events, bpm, beats, rng, mix=None, echoes=None):
    """Renders `beats` quarter notes at `bpm` as an N x 2 array of N samples.

    mix maps an instrument name to its level (BUS_LEVELS when absent); echoes maps an
    instrument name to (delay in beats, feedback), a ping-pong echo that
    wraps round the loop like everything else. The result is peak-normalised."""
    n = s.length(beats * 60.0 / bpm)
    # Twice the loop leaves room for every ring and echo; the second half is
    # what spills over into the next time round.
    out = _render_buses(events, bpm, 2 * n, rng, mix or {}, echoes or {})
    return _master(out[:n] + out[n:])


def _ping_pong(bus, delay, feedback, repeats=5):
    out = bus.copy()
    gain = 1.0
    for k in range(1, repeats + 1):
        gain *= feedback
        shift = k * delay
        if shift >= len(bus):
            break
        src = bus[:len(bus) - shift]
        if k % 2:
            src = src[:, ::-1]
        out[shift:] += gain * src
    return out
