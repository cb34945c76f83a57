"""Sound effects and the level music, synthesised from scratch.

Effects are 16-bit 44.1 kHz mono WAV files normalised to -1 dBFS. The music is a
32-second loop (16 bars at 120 bpm) rendered circularly, so the end runs straight
into the start, then encoded to MP3 with lame.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

from common import out_path

SR = 44100
PEAK = 10 ** (-1 / 20.0)  # -1 dBFS


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def env_exp(n, decay, attack=0.002):
    t = np.arange(n) / SR
    a = np.minimum(1.0, t / max(attack, 1e-6))
    return a * np.exp(-t / decay)


def fade_edges(x, fin=0.002, fout=0.01):
    n_in, n_out = int(fin * SR), int(fout * SR)
    x = x.copy()
    if n_in:
        x[:n_in] *= np.linspace(0, 1, n_in)
    if n_out:
        x[-n_out:] *= np.linspace(1, 0, n_out)
    return x


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or an array of per-sample cut-offs."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), x.shape)
    a = 1 - np.exp(-2 * np.pi * c / SR)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def normalise(x):
    x = x - np.mean(x)
    m = np.max(np.abs(x))
    return x * (PEAK / m) if m > 0 else x


def write_wav(rel, x):
    x = normalise(fade_edges(x))
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    path = out_path(rel)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())
    return path


def tone(freq, dur, shape="sine", phase=0.0):
    t = np.arange(len(freq)) / SR if isinstance(freq, np.ndarray) else t_axis(dur)
    ph = 2 * np.pi * np.cumsum(np.broadcast_to(freq, t.shape)) / SR + phase
    if shape == "sine":
        return np.sin(ph)
    if shape == "square":
        return np.sign(np.sin(ph)) * 0.6
    if shape == "saw":
        return 2 * ((ph / (2 * np.pi)) % 1.0) - 1
    if shape == "tri":
        return 2 * np.abs(2 * ((ph / (2 * np.pi)) % 1.0) - 1) - 1
    raise ValueError(shape)


def place(buf, x, at):
    i = int(round(at * SR))
    j = min(len(buf), i + len(x))
    buf[i:j] += x[:j - i]


# ---------------------------------------------------------------- effects

def coin():
    buf = np.zeros(int(0.45 * SR))
    for at, f in ((0.0, 1318.5), (0.07, 1975.5)):
        n = int(0.36 * SR)
        x = (tone(f, 0.36) + 0.3 * tone(2 * f, 0.36)) * env_exp(n, 0.09)
        place(buf, x, at)
    return buf


def coin2():
    buf = np.zeros(int(1.0 * SR))
    notes = [1046.5, 1318.5, 1568.0, 2093.0, 2637.0]
    for i, f in enumerate(notes):
        n = int(0.5 * SR)
        x = (tone(f, 0.5) + 0.25 * tone(3 * f, 0.5)) * env_exp(n, 0.12) * (0.8 + 0.05 * i)
        place(buf, x, i * 0.06)
    rng = np.random.default_rng(7)
    for k in range(14):
        f = rng.uniform(3000, 6000)
        n = int(0.12 * SR)
        place(buf, 0.25 * tone(f, 0.12) * env_exp(n, 0.03), 0.1 + k * 0.045)
    return buf


def step():
    n = int(0.14 * SR)
    thump = tone(np.linspace(140, 60, n), 0.14) * env_exp(n, 0.03)
    scuff = lowpass(noise(n, 11), 1800) * env_exp(n, 0.025) * 1.5
    return thump + scuff


def snarl(dur, base, seed, depth):
    n = int(dur * SR)
    t = np.arange(n) / SR
    rng = np.random.default_rng(seed)
    contour = base * (1 + 0.35 * np.sin(np.pi * t / dur) + 0.08 * np.sin(2 * np.pi * 5.3 * t))
    jitter = lowpass(rng.normal(0, 1, n), 30) * 6
    f = contour + jitter * base * 0.01
    voice = tone(f, dur, "saw") + 0.5 * tone(f * 1.5, dur, "saw")
    rough = 0.6 + 0.4 * np.sign(np.sin(2 * np.pi * np.cumsum(np.full(n, 31.0)) / SR))
    breath = lowpass(noise(n, seed + 1), 2500) * depth
    x = voice * rough + breath
    x = lowpass(x, 900 + 1400 * np.sin(np.pi * t / dur))
    envl = np.minimum(1, t / 0.06) * np.minimum(1, (dur - t) / 0.25)
    return x * np.clip(envl, 0, 1)


def water():
    dur = 0.9
    n = int(dur * SR)
    t = np.arange(n) / SR
    splash = lowpass(noise(n, 21), 400 + 5000 * np.exp(-t / 0.12)) * np.exp(-t / 0.18) * 2.5
    buf = splash
    rng = np.random.default_rng(22)
    for k in range(12):
        at = rng.uniform(0.08, 0.7)
        d = rng.uniform(0.03, 0.07)
        m = int(d * SR)
        f0 = rng.uniform(500, 1200)
        b = tone(np.linspace(f0, f0 * 1.8, m), d) * env_exp(m, d / 3) * 0.35
        place(buf, b, at)
    return buf


def fire():
    dur = 1.3
    n = int(dur * SR)
    t = np.arange(n) / SR
    whoosh = noise(n, 31)
    whoosh = lowpass(highpass(whoosh, 200), 600 + 2500 * np.sin(np.pi * np.clip(t / 0.6, 0, 1)) ** 2)
    envl = np.minimum(1, t / 0.25) * np.exp(-np.maximum(0, t - 0.3) / 0.35)
    buf = whoosh * envl * 2
    rng = np.random.default_rng(32)
    for k in range(40):
        at = rng.uniform(0.05, 1.15)
        m = int(0.006 * SR)
        c = noise(m, 100 + k) * env_exp(m, 0.0015) * rng.uniform(0.3, 0.9)
        place(buf, c, at)
    return buf


def impact():
    dur = 0.45
    n = int(dur * SR)
    t = np.arange(n) / SR
    thud = tone(np.linspace(110, 45, n), dur) * np.exp(-t / 0.09)
    squelch = lowpass(noise(n, 41), 900 + 3000 * np.exp(-t / 0.03)) * np.exp(-t / 0.07) * 1.6
    swish = highpass(noise(n, 42), 3000) * np.exp(-t / 0.02) * 0.4
    return thud + squelch + swish


def tada():
    buf = np.zeros(int(2.0 * SR))

    def note(f, at, d, vol=1.0):
        n = int(d * SR)
        x = tone(f, d, "square") * 0.6 + tone(f, d, "tri") * 0.6 + tone(2 * f, d) * 0.15
        e = np.minimum(1, np.arange(n) / (0.01 * SR)) * np.exp(-np.arange(n) / SR / (d * 0.6))
        place(buf, lowpass(x, 4000) * e * vol, at)

    for i, f in enumerate((523.25, 659.25, 783.99)):
        note(f, i * 0.11, 0.16)
    for f in (523.25, 659.25, 783.99, 1046.5):
        note(f, 0.36, 1.5, 0.7)
    return buf


def losing():
    buf = np.zeros(int(2.6 * SR))
    notes = [(392.0, 0.0, 0.45), (370.0, 0.5, 0.45), (349.2, 1.0, 0.45), (329.6, 1.5, 1.0)]
    for f, at, d in notes:
        n = int(d * SR)
        t = np.arange(n) / SR
        vib = f * (1 + (0.012 * np.sin(2 * np.pi * 5.5 * t) if d > 0.6 else 0))
        x = tone(vib, d, "saw")
        wah = 500 + 1200 * np.sin(np.pi * np.clip(t / d, 0, 1))
        e = np.minimum(1, t / 0.03) * np.minimum(1, (d - t) / 0.08)
        place(buf, lowpass(x, wah) * np.clip(e, 0, 1), at)
    return buf


def cash():
    buf = np.zeros(int(1.2 * SR))
    m = int(0.05 * SR)
    for at in (0.0, 0.05):
        place(buf, lowpass(noise(m, 51), 3000) * env_exp(m, 0.01) * 1.2, at)
    drawer = lowpass(noise(int(0.18 * SR), 52), 700) * np.linspace(1, 0, int(0.18 * SR)) * 0.8
    place(buf, drawer, 0.1)
    n = int(1.0 * SR)
    bell = sum(a * tone(f, 1.0) * env_exp(n, d) for f, a, d in
               ((2093, 1.0, 0.35), (2793, 0.6, 0.25), (4186, 0.4, 0.18), (5274, 0.25, 0.12)))
    place(buf, bell * 0.8, 0.16)
    return buf


# ---------------------------------------------------------------- music

BPM = 120
BAR = 4 * 60.0 / BPM  # 2 s
BARS = 16


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def music():
    length = int(round(BARS * BAR * SR))
    tail = int(2 * SR)
    buf = np.zeros(length + tail)
    eighth = BAR / 8
    # A minor, tense: Am | Am | F | E   (x4, the last time with a rising lead)
    roots = [45, 45, 41, 40]

    def note(f, at, d, shape, vol, decay, cutoff=None):
        n = int(d * SR)
        x = tone(f, d, shape)
        e = np.minimum(1, np.arange(n) / (0.004 * SR)) * np.exp(-np.arange(n) / SR / decay)
        e[-int(0.004 * SR):] *= np.linspace(1, 0, int(0.004 * SR))
        x = x * e * vol
        if cutoff:
            x = lowpass(x, cutoff)
        place(buf, x, at)

    for bar in range(BARS):
        root = roots[bar % 4]
        t0 = bar * BAR
        # pulsing bass in eighths, octave jump on the off-beats
        for k in range(8):
            nn = root + (12 if k % 4 == 3 else 0)
            note(midi(nn), t0 + k * eighth, eighth * 0.9, "saw", 0.32, 0.12, 700)
        # kick on 1 and 3, a softer one before 3 in odd bars
        kicks = [0, 2] + ([1.75] if bar % 2 else [])
        for b in kicks:
            n = int(0.25 * SR)
            k = tone(np.linspace(120, 40, n), 0.25) * env_exp(n, 0.07) * 0.7
            place(buf, k, t0 + b * BAR / 4)
        # closed hats on the eighths
        for k in range(8):
            n = int(0.05 * SR)
            h = highpass(noise(n, 1000 + bar * 8 + k), 6000) * env_exp(n, 0.012) * (0.16 if k % 2 else 0.1)
            place(buf, h, t0 + k * eighth)
        # snare-like clap on 2 and 4
        for b in (1, 3):
            n = int(0.18 * SR)
            s = lowpass(noise(n, 2000 + bar * 2 + b), 5000) * env_exp(n, 0.04) * 0.25
            place(buf, s, t0 + b * BAR / 4)
        # eerie arpeggio over the chord: root, minor third / major third for E, fifth
        third = 4 if root == 40 else (4 if root == 41 else 3)
        arp = [0, 7, 12, third + 12, 7, 12, 19, 12]
        if bar >= 8:
            for k, a in enumerate(arp):
                note(midi(root + 24 + a), t0 + k * eighth, eighth * 0.8, "square", 0.07, 0.08, 3500)
        # long lead notes in the second half
        if bar >= 12:
            lead = {0: 69, 1: 72, 2: 77, 3: 76}[bar % 4]
            note(midi(lead), t0, BAR * 0.95, "tri", 0.16, 0.9, 2500)
        # a low drone swell every four bars
        if bar % 4 == 0:
            n = int(4 * BAR * SR)
            tt = np.arange(n) / SR
            dr = (tone(midi(33), 4 * BAR) + 0.5 * tone(midi(33) * 1.005, 4 * BAR)) * 0.12
            dr *= np.sin(np.pi * tt / (4 * BAR)) ** 2
            place(buf, dr, t0)
    # fold the tail that runs past the end back onto the start: a seamless loop
    loop = buf[:length].copy()
    loop[:tail] += buf[length:]
    return loop


def build():
    write_wav("audio/coin.wav", coin())
    write_wav("audio/coin2.wav", coin2())
    write_wav("audio/step.wav", step())
    write_wav("audio/Guttural Snarl 02.wav", snarl(0.9, 95, 61, 0.5))
    write_wav("audio/Gorilla Snarl 02.wav", snarl(1.2, 62, 71, 0.9))
    write_wav("audio/Water.wav", water())
    write_wav("audio/fire.wav", fire())
    write_wav("audio/Sword Impact Through Flesh 01.wav", impact())
    write_wav("audio/TADA.wav", tada())
    write_wav("audio/losing_sound.wav", losing())
    write_wav("audio/CASH1.WAV", cash())
    loop = music()
    loop = loop - np.mean(loop)
    loop = loop * (PEAK / np.max(np.abs(loop)))
    pcm = np.clip(np.round(loop * 32767), -32768, 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "96", "--noreplaygain", wav,
                        out_path("audio/tank background.mp3")], check=True)


if __name__ == "__main__":
    build()
