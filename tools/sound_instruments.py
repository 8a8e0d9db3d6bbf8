"""The game's synthesised instruments, each a function that renders one note.

A note function takes (frequency in Hz, length in seconds, velocity 0..1,
random generator) and returns a mono float array that may ring on past the
note's length; the sequencer adds it where the note starts. Drums ignore
the frequency. Built on sound_synth; single-threaded.
"""

import numpy as np

import sound_synth as s


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def _vibrato(freq, duration, depth=0.006, rate=5.5, delay=0.12):
    t = s.timeline(duration)
    ramp = np.clip((t - delay) / 0.15, 0.0, 1.0)
    return freq * (1.0 + depth * ramp * np.sin(2 * np.pi * rate * t))


def pulse_lead(freq, dur, vel, rng):
    ring = dur + 0.08
    tone = s.pulse(_vibrato(freq, ring), ring, 0.25)
    tone = s.lowpass(tone, min(6000.0, freq * 8))
    env = s.envelope(ring, 0.004, 0.08, 0.55, 0.08)
    return 0.33 * vel * tone * env


def square_lead(freq, dur, vel, rng):
    ring = dur + 0.06
    tone = s.pulse(_vibrato(freq, ring, 0.004), ring, 0.5)
    tone = s.lowpass(tone, min(4500.0, freq * 6))
    env = s.envelope(ring, 0.003, 0.1, 0.5, 0.06)
    return 0.28 * vel * tone * env


def bell(freq, dur, vel, rng):
    ring = max(dur, 0.25) + 0.5
    # High notes get a gentler index, or their upper sidebands fold back
    # below the Nyquist limit as a metallic whine.
    tone = s.fm(freq, ring, 3.5, 2.2 * min(1.0, 500.0 / freq), index_decay=6.0)
    env = s.decay_env(ring, 4.5, attack=0.002)
    return 0.35 * vel * tone * env


def pluck(freq, dur, vel, rng):
    ring = dur + 0.2
    tone = s.fm(freq, ring, 1.0, 3.0, index_decay=14.0)
    env = s.decay_env(ring, 7.0)
    return 0.35 * vel * tone * env


def marimba(freq, dur, vel, rng):
    ring = 0.45
    tone = s.sine(freq, ring) + 0.25 * s.sine(freq * 4.0, ring) * s.decay_env(ring, 30.0)
    return 0.4 * vel * tone * s.decay_env(ring, 9.0)


def organ(freq, dur, vel, rng):
    ring = dur + 0.05
    tone = (s.sine(freq, ring) + 0.5 * s.sine(freq * 2, ring)
            + 0.25 * s.sine(freq * 4, ring) + 0.12 * s.sine(freq * 3, ring))
    env = s.envelope(ring, 0.01, 0.05, 0.8, 0.05)
    return 0.22 * vel * tone * env


def brass(freq, dur, vel, rng):
    ring = dur + 0.08
    t = s.timeline(ring)
    tone = s.saw(_vibrato(freq, ring, 0.005), ring)
    cutoff = freq * (1.5 + 5.0 * np.clip(t / 0.06, 0.0, 1.0) * np.exp(-2.0 * t) + 1.5)
    tone = s.one_pole_lowpass(tone, cutoff)
    env = s.envelope(ring, 0.02, 0.1, 0.7, 0.08)
    return 0.4 * vel * tone * env


def pad(freq, dur, vel, rng):
    ring = dur + 0.3
    tone = sum(s.saw(freq * d, ring) for d in (0.996, 1.0, 1.004))
    tone = s.lowpass(tone, min(2200.0, freq * 4), order=2)
    env = s.envelope(ring, 0.25, 0.2, 0.8, 0.3)
    return 0.08 * vel * tone * env


def bass(freq, dur, vel, rng):
    ring = dur + 0.03
    tone = 0.7 * s.triangle(freq, ring) + 0.3 * s.pulse(freq, ring, 0.5)
    tone = s.lowpass(tone, 900.0)
    env = s.envelope(ring, 0.003, 0.12, 0.6, 0.03)
    return 0.5 * vel * tone * env


def synth_bass(freq, dur, vel, rng):
    ring = dur + 0.03
    t = s.timeline(ring)
    tone = s.saw(freq, ring)
    tone = s.one_pole_lowpass(tone, 250.0 + 1600.0 * np.exp(-18.0 * t))
    env = s.envelope(ring, 0.002, 0.08, 0.65, 0.03)
    return 0.6 * vel * tone * env


def kick(freq, dur, vel, rng):
    ring = 0.28
    body = s.sine(s.sweep(160.0, 45.0, ring, 0.35), ring) * s.decay_env(ring, 14.0)
    click = s.lowpass(s.noise(0.01, rng), 3000.0) * 0.3
    return 0.8 * vel * s.mix((0, body), (0, click))


def snare(freq, dur, vel, rng):
    ring = 0.2
    rattle = s.bandpass(s.noise(ring, rng), 1200.0, 7000.0) * s.decay_env(ring, 22.0)
    tone = s.sine(s.sweep(240.0, 170.0, ring), ring) * s.decay_env(ring, 30.0)
    return 0.5 * vel * (rattle + 0.6 * tone)


def clap(freq, dur, vel, rng):
    ring = 0.18
    burst = s.bandpass(s.noise(ring, rng), 900.0, 4000.0)
    t = s.timeline(ring)
    env = np.exp(-25.0 * t)
    for start in (0.0, 0.012, 0.024):
        env += 0.7 * np.exp(-120.0 * np.maximum(t - start, 0)) * (t >= start)
    return 0.28 * vel * s.fade_out(burst * env, 0.01)


def hat(freq, dur, vel, rng):
    ring = 0.05
    return 0.22 * vel * s.highpass(s.noise(ring, rng), 7000.0) * s.decay_env(ring, 70.0)


def open_hat(freq, dur, vel, rng):
    ring = 0.22
    return 0.18 * vel * s.highpass(s.noise(ring, rng), 6000.0) * s.decay_env(ring, 14.0)


def shaker(freq, dur, vel, rng):
    ring = 0.07
    env = s.envelope(ring, 0.02, 0.02, 0.5, 0.03)
    return 0.14 * vel * s.highpass(s.noise(ring, rng), 5000.0) * env


def tom(freq, dur, vel, rng):
    ring = 0.3
    body = s.sine(s.sweep(freq, freq * 0.6, ring, 0.5), ring)
    return 0.5 * vel * body * s.decay_env(ring, 10.0)


INSTRUMENTS = {
    "pulse": pulse_lead, "square": square_lead, "bell": bell, "pluck": pluck,
    "marimba": marimba, "organ": organ, "brass": brass, "pad": pad,
    "bass": bass, "synthbass": synth_bass, "kick": kick, "snare": snare,
    "clap": clap, "hat": hat, "openhat": open_hat, "shaker": shaker, "tom": tom,
}
