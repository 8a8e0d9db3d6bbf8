"""Reading and writing the sound files: 16-bit WAV through the standard
library and OGG Vorbis through Debian's oggenc/oggdec (vorbis-tools).

Used by the generator and the check; single-threaded. Encoding uses a fixed
stream serial so that the same samples always give the same bytes.
"""

import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np


def write_wav(path, samples, rate):
    """Writes mono (1-D) or stereo (N x 2) floats in -1..1 as 16-bit PCM.
    Values outside the range are clipped, never wrapped."""
    data = np.asarray(samples, dtype=float)
    channels = 1 if data.ndim == 1 else data.shape[1]
    pcm = np.round(np.clip(data, -1.0, 1.0) * 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def read_wav(path):
    """Returns (floats, rate): 1-D for mono, N x channels otherwise.
    Raises wave.Error for anything but 16-bit PCM."""
    with wave.open(str(path), "rb") as src:
        if src.getsampwidth() != 2:
            raise wave.Error(f"{path}: not 16-bit PCM")
        channels, rate = src.getnchannels(), src.getframerate()
        raw = np.frombuffer(src.readframes(src.getnframes()), dtype="<i2")
    data = raw.astype(float) / 32768.0
    if channels > 1:
        data = data.reshape(-1, channels)
    return data, rate


def encode_ogg(samples, rate, target, quality, serial):
    """Encodes samples into the OGG file `target` (folders are made).
    Raises subprocess.CalledProcessError when oggenc fails."""
    target = Path(target)
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        wav = Path(work) / "in.wav"
        write_wav(wav, samples, rate)
        subprocess.run(
            ["oggenc", "--quiet", "-q", str(quality), "--serial", str(serial),
             "-o", str(target), str(wav)],
            check=True)


def decode_ogg(path):
    """Decodes an OGG file to (floats, rate) as `read_wav` gives them.
    Raises subprocess.CalledProcessError when the file does not decode."""
    with tempfile.TemporaryDirectory() as work:
        wav = Path(work) / "out.wav"
        subprocess.run(["oggdec", "--quiet", "-o", str(wav), str(path)],
                       check=True, stderr=subprocess.PIPE)
        return read_wav(wav)
