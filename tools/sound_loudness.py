"""Loudness, true peak and peak limiting, as the generator masters the
sounds and the check measures them.

Loudness follows the broadcast standard's recipe: K-weighting (a high shelf
near 1.7 kHz and a high-pass near 38 Hz, made for any sample rate from their
analogue prototypes), mean square over 400 ms blocks, and for the integrated
figure blocks overlapping by 75 % gated at -70 LUFS and then 10 LU under the
ungated mean. True peak is the peak of the signal four times oversampled.
A mono file counts as both sides of the stereo output, as the mixer plays it.

Works on float arrays in -1..1 (1-D mono, N x 2 stereo); numpy only;
single-threaded, no state.
"""

import numpy as np

BLOCK = 0.4                 # seconds of a momentary block
HOP = 0.01                  # seconds between momentary readings
ABSOLUTE_GATE = -70.0       # LUFS
RELATIVE_GATE = -10.0       # LU under the ungated mean
_IMPULSE = 1 << 14          # samples: both K filters have died out by then


def _biquad(b, a, x):
    """Direct-form filter of a short signal (the filters' impulse responses)."""
    y = np.zeros(len(x))
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b[0] * v + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def k_filters(rate):
    """The two K-weighting stages as (b, a) pairs for `rate`."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high = ([1.0, -2.0, 1.0], [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, high


_RESPONSES = {}


def _k_response(rate):
    if rate not in _RESPONSES:
        impulse = np.zeros(_IMPULSE)
        impulse[0] = 1.0
        (b1, a1), (b2, a2) = k_filters(rate)
        _RESPONSES[rate] = _biquad(b2, a2, _biquad(b1, a1, impulse))
    return _RESPONSES[rate]


def _sides(data):
    """The signal as the output's two sides (a mono file plays on both)."""
    data = np.asarray(data, dtype=float)
    if data.ndim == 1:
        return np.stack([data, data], axis=1)
    return data[:, :2] if data.shape[1] >= 2 else np.repeat(data, 2, axis=1)


def _weighted_power(data, rate):
    """Per-sample sum over both sides of the K-weighted signal squared,
    the signal padded with silence to at least one block."""
    sides = _sides(data)
    n = max(len(sides), int(round(BLOCK * rate)))
    h = _k_response(rate)
    size = 1 << int(np.ceil(np.log2(n + len(h))))
    spectrum_h = np.fft.rfft(h, size)
    power = np.zeros(n)
    for c in range(2):
        y = np.fft.irfft(np.fft.rfft(sides[:, c], size) * spectrum_h, size)[:n]
        power += y * y
    return power


def _block_means(power, rate, hop):
    width = int(round(BLOCK * rate))
    step = max(1, int(round(hop * rate)))
    sums = np.concatenate([[0.0], np.cumsum(power)])
    starts = np.arange(0, len(power) - width + 1, step)
    return (sums[starts + width] - sums[starts]) / width


def _lufs(mean_square):
    return -0.691 + 10 * np.log10(np.maximum(mean_square, 1e-20))


def max_momentary(data, rate):
    """The loudest 400 ms of the sound, in LUFS (-inf-like for silence)."""
    return float(np.max(_lufs(_block_means(_weighted_power(data, rate), rate, HOP))))


def integrated(data, rate):
    """Gated loudness of the whole sound, in LUFS."""
    blocks = _block_means(_weighted_power(data, rate), rate, BLOCK / 4)
    loud = blocks[_lufs(blocks) > ABSOLUTE_GATE]
    if len(loud) == 0:
        return -120.0
    gate = _lufs(np.mean(loud)) + RELATIVE_GATE
    kept = loud[_lufs(loud) > gate]
    return float(_lufs(np.mean(kept)))


def true_peak(data, loop=False):
    """Peak of the signal oversampled four times, as a linear value. A loop
    is oversampled as the endless signal it plays as; anything else as if
    silence came before and after it."""
    sides = np.asarray(data, dtype=float)
    sides = sides[:, None] if sides.ndim == 1 else sides
    pad = 0 if loop else 64
    peak = 0.0
    for c in range(sides.shape[1]):
        x = np.concatenate([np.zeros(pad), sides[:, c], np.zeros(pad)])
        up = np.fft.irfft(np.fft.rfft(x), 4 * len(x)) * 4
        peak = max(peak, float(np.max(np.abs(up))), float(np.max(np.abs(x))))
    return peak


def db(value):
    return 20 * np.log10(max(value, 1e-12))


def _running_min(x, half):
    """Minimum of x over [i - half, i + half] for every i."""
    out = x.copy()
    reach = 0
    step = 1
    # Each pass doubles the span the minimum covers on either side.
    while reach < half:
        step = min(step, half - reach)
        shifted_l = np.concatenate([out[step:], np.full(step, np.inf)])
        shifted_r = np.concatenate([np.full(step, np.inf), out[:-step]])
        out = np.minimum(out, np.minimum(shifted_l, shifted_r))
        reach += step
        step *= 2
    return out


def _running_mean(x, half):
    padded = np.concatenate([np.full(half, x[0]), x, np.full(half, x[-1])])
    sums = np.concatenate([[0.0], np.cumsum(padded)])
    width = 2 * half + 1
    return (sums[width:] - sums[:-width]) / width


def limit(x, ceiling, rate, hold=0.01):
    """Brings every sample of x (mono) under `ceiling` by a gain that falls
    ahead of each peak and comes back over `hold` seconds after it: the
    gain at a sample is a mean of minima that each cover that sample, so it
    never lets a peak through and never jumps."""
    if len(x) == 0:
        return x
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    half = max(1, int(round(hold * rate)))
    gain = _running_mean(_running_min(need, half), half)
    return x * np.minimum(gain, need)


def heard(data, rate, gain, by_whole):
    """Loudness in LUFS as the player hears the sound at `gain`: the gated
    loudness of the whole for music and speech (`by_whole`), the loudest
    400 ms for everything else."""
    measure = integrated if by_whole else max_momentary
    return measure(data, rate) + db(gain)
