"""Synthesis building blocks for the game's sounds.

Everything works on mono float64 numpy arrays at the rate `RATE`, in the
range -1..1. Used by the effect, vocal and music generators; needs numpy only
(run with Debian's /usr/bin/python3). Single-threaded, no shared state apart
from the random generators the callers pass in.
"""

import numpy as np

RATE = 22050


def length(duration):
    """Number of samples of `duration` seconds, never negative."""
    return max(0, int(round(duration * RATE)))


def timeline(duration):
    return np.arange(length(duration)) / RATE


def phase_of(freq, duration):
    """Running phase in cycles for a constant or per-sample frequency.

    Integrating the frequency keeps sweeps free of the jumps that a plain
    sin(2*pi*f*t) would make when f changes."""
    n = length(duration)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return np.cumsum(f) / RATE


def sweep(start, end, duration, curve=1.0):
    """Per-sample frequency going from start to end; curve > 1 bends late,
    curve < 1 bends early. Exponential in pitch so it sounds even."""
    n = length(duration)
    x = np.linspace(0.0, 1.0, n) ** curve
    return start * (end / start) ** x


def sine(freq, duration, phase0=0.0):
    return np.sin(2 * np.pi * (phase_of(freq, duration) + phase0))


def triangle(freq, duration):
    p = phase_of(freq, duration) % 1.0
    return 4.0 * np.abs(p - 0.5) - 1.0


def _blep(p, dt):
    """Polynomial band-limited step correction around each wrap of the
    phase p (in cycles, 0..1) advancing dt per sample: it rounds off the
    jump that would otherwise alias into a harsh, inharmonic fizz."""
    out = np.zeros_like(p)
    lo = p < dt
    x = p[lo] / dt[lo]
    out[lo] = x + x - x * x - 1.0
    hi = p > 1.0 - dt
    x = (p[hi] - 1.0) / dt[hi]
    out[hi] = x * x + x + x + 1.0
    return out


def _phase_and_step(freq, duration):
    n = length(duration)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    dt = np.clip(f / RATE, 1e-9, 0.5)
    return np.cumsum(f) / RATE % 1.0, dt


def saw(freq, duration):
    p, dt = _phase_and_step(freq, duration)
    return 2.0 * p - 1.0 - _blep(p, dt)


def pulse(freq, duration, width=0.5):
    p, dt = _phase_and_step(freq, duration)
    naive = np.where(p < width, 1.0, -1.0)
    return naive + _blep(p, dt) - _blep((p - width) % 1.0, dt)


# Sidebands of frequency modulation below this, against the strongest line,
# are out of hearing's way even where they fold back from the Nyquist limit.
ALIAS_FLOOR = 10 ** (-46 / 20)


def _bessel(orders, x):
    """Bessel functions of the first kind J_order(x), by their integral."""
    tau = np.linspace(0.0, np.pi, 801)
    values = np.cos(np.multiply.outer(orders, tau) - x * np.sin(tau))
    return np.trapz(values, tau, axis=-1) / np.pi


def _alias_free_indices():
    """For n = 0, 1, 2, ...: the largest modulation index whose sidebands
    of order n and above all stay under ALIAS_FLOOR of the strongest."""
    betas = np.arange(0.0, 12.0, 0.02)
    orders = np.arange(0, 80)
    lines = np.abs(np.array([_bessel(orders, b) for b in betas]))
    strongest = lines.max(axis=1)
    table = []
    for n in range(0, 40):
        fits = np.all(lines[:, n:] <= ALIAS_FLOOR * strongest[:, None], axis=1)
        # The largest index below the first that does not fit.
        table.append(betas[max(0, int(np.argmin(fits)) - 1)] if not fits.all() else betas[-1])
    return np.array(table)


_ALIAS_FREE = None


def alias_free_index(freq, ratio):
    """The deepest modulation at carrier `freq` and modulator freq * ratio
    whose sidebands that would pass the Nyquist limit (and fold back as
    off-pitch lines) are too weak to hear. freq may be a per-sample array."""
    global _ALIAS_FREE
    if _ALIAS_FREE is None:
        _ALIAS_FREE = _alias_free_indices()
    # Sidebands lie at freq * (1 + k * ratio); the first past the limit has
    # order floor(room) + 1, so reading the table at `room` errs on the safe side.
    room = (RATE / 2 / np.maximum(np.asarray(freq, dtype=float), 1.0) - 1.0) / ratio
    return np.interp(room, np.arange(len(_ALIAS_FREE)), _ALIAS_FREE)


def fm(freq, duration, ratio, index, index_decay=0.0):
    """Two-operator FM: a modulator at freq * ratio bends a sine carrier.
    index_decay > 0 lets the brightness fall away like a struck bell. The
    index is held under what the carrier's pitch allows without aliasing."""
    t = timeline(duration)
    idx = np.minimum(index * np.exp(-index_decay * t), alias_free_index(freq, ratio))
    mod = idx * np.sin(2 * np.pi * phase_of(np.asarray(freq) * ratio, duration))
    return np.sin(2 * np.pi * phase_of(freq, duration) + mod)


def noise(duration, rng):
    return rng.uniform(-1.0, 1.0, length(duration))


def envelope(duration, attack=0.005, decay=0.05, sustain=0.7, release=0.05):
    """ADSR shape whose release ends exactly at `duration`."""
    n = length(duration)
    a, d, r = length(attack), length(decay), length(release)
    a = min(a, n)
    d = min(d, n - a)
    r = min(r, n - a - d)
    s = n - a - d - r
    parts = [
        np.linspace(0.0, 1.0, a, endpoint=False),
        np.linspace(1.0, sustain, d, endpoint=False),
        np.full(s, sustain),
        np.linspace(sustain, 0.0, r),
    ]
    return np.concatenate(parts)


def decay_env(duration, rate, attack=0.002):
    """Percussive shape: a short ramp then an exponential fall by `rate`/s,
    pulled to zero over the last few milliseconds so nothing clicks."""
    t = timeline(duration)
    env = np.exp(-rate * t)
    a = length(attack)
    if a:
        env[:a] *= np.linspace(0.0, 1.0, a, endpoint=False)
    return fade_out(env, min(0.01, duration / 4))


def fade_out(x, duration):
    n = min(len(x), length(duration))
    if n:
        x = x.copy()
        x[-n:] *= np.linspace(1.0, 0.0, n)
    return x


def fade_in(x, duration):
    n = min(len(x), length(duration))
    if n:
        x = x.copy()
        x[:n] *= np.linspace(0.0, 1.0, n)
    return x


def one_pole_lowpass(x, cutoff):
    """Gentle 6 dB/octave low-pass; cutoff may be a per-sample array."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1.0 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def lowpass(x, cutoff, order=2):
    """FFT brick-wall-with-slope low-pass for fixed cutoffs: fast, and
    exact in length, which the loops need."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spec *= 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))
    return np.fft.irfft(spec, len(x))


def highpass(x, cutoff, order=2):
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    with np.errstate(divide="ignore"):
        spec *= 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-9)) ** (2 * order))
    return np.fft.irfft(spec, len(x))


def bandpass(x, low, high, order=2):
    return highpass(lowpass(x, high, order), low, order)


def resonant_lowpass(x, cutoff, resonance=0.5):
    """Two-pole state-variable filter with a moving cutoff, for the squelchy
    and vowel-like sweeps; cutoff may be a per-sample array."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    f = 2.0 * np.sin(np.pi * np.minimum(c, RATE / 6) / RATE)
    q = 1.0 - resonance
    low = band = 0.0
    y = np.empty_like(x)
    for i in range(len(x)):
        low += f[i] * band
        high = x[i] - low - q * band
        band += f[i] * high
        y[i] = low
    return y


def echo(x, delay, feedback, repeats=4):
    d = length(delay)
    out = np.concatenate([x, np.zeros(d * repeats)])
    gain = 1.0
    for k in range(1, repeats + 1):
        gain *= feedback
        out[k * d:k * d + len(x)] += gain * x
    return out


def soft_clip(x, drive=1.0):
    return np.tanh(drive * x) / np.tanh(drive)


def mix(*parts):
    """Sum of (offset seconds, signal) pairs into one signal long enough for all."""
    n = max(length(off) + len(sig) for off, sig in parts)
    out = np.zeros(n)
    for off, sig in parts:
        s = length(off)
        out[s:s + len(sig)] += sig
    return out


def normalize(x, peak_db=-1.5):
    """Scale to the given peak. A little under full scale leaves room for
    the overshoot that lossy coding adds."""
    peak = np.max(np.abs(x))
    if peak == 0:
        return x
    return x * (10 ** (peak_db / 20) / peak)


def trim_to(x, duration):
    """Cut to at most `duration` seconds with a short fade so the cut is
    silent."""
    n = length(duration)
    if len(x) <= n:
        return x
    return fade_out(x[:n], 0.02)


def band_limit(x, top=9000.0, width=500.0, loop=False):
    """Removes everything above `top` (a raised-cosine edge `width` wide),
    leaving the band just under the Nyquist limit empty. A loop is filtered
    as the endless signal it plays as; anything else between silences."""
    return _spectral(x, loop, lambda f: np.clip((top + width - f) / width, 0.0, 1.0) ** 2)


def remove_rumble(x, cutoff=20.0, loop=False):
    """A 20 Hz high-pass (fourth order) and then the last of the mean taken
    out under a smooth bump, so the sound sits on zero."""
    y = _spectral(x, loop, lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-9)) ** 8))
    if loop or len(y) < 2:
        return y - np.mean(y)
    bump = np.hanning(len(y))
    return y - np.mean(y) * bump / np.mean(bump)


def _spectral(x, loop, shape):
    pad = 0 if loop else length(0.25)
    padded = np.concatenate([np.zeros(pad), x, np.zeros(pad)])
    spec = np.fft.rfft(padded)
    spec *= shape(np.fft.rfftfreq(len(padded), 1.0 / RATE))
    return np.fft.irfft(spec, len(padded))[pad:pad + len(x)]
