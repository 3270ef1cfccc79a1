"""The game's sound effects, synthesised here from oscillators, noise and envelopes (no recordings):
the interface sounds (open, close, decide, a new message, items, hearts, the answer grades) and the
story's sounds (the café's door bell, a knock, a phone, a heartbeat, steps, a surprise, sparkles, a
shock, rain, waves, a camera, a drum fill, a page, glasses, a cheer). Written as 16-bit mono WAV and
encoded to OGG."""

import array
import math
import random
import subprocess
import tempfile
import wave
from pathlib import Path

RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(target, sound, at=0.0, gain=1.0):
    start = int(at * RATE)
    if len(target) < start + len(sound):
        target.extend([0.0] * (start + len(sound) - len(target)))
    for i, v in enumerate(sound):
        target[start + i] += v * gain
    return target


def envelope(n, attack, decay_rate, sustain_end=None):
    """Fast attack, exponential decay (per second)."""
    out = []
    a = max(1, int(attack * RATE))
    for i in range(n):
        e = i / a if i < a else math.exp(-decay_rate * (i - a) / RATE)
        out.append(e)
    if sustain_end:
        tail = int(sustain_end * RATE)
        for i in range(max(0, n - tail), n):
            out[i] *= (n - i) / tail
    return out


def tone(freq, seconds, shape="sine", decay=8.0, attack=0.004, sweep=0.0, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain_end=0.01)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + sweep * t / seconds) * (1 + vibrato * math.sin(TAU * 6 * t))
        phase += TAU * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        elif shape == "square":
            v = 0.6 if math.sin(phase) > 0 else -0.6
        else:  # soft saw
            v = sum(math.sin(phase * k) / k for k in range(1, 6)) * 0.5
        out.append(v * env[i])
    return out


def bell(freq, seconds, decay=5.0, ratio=3.5, depth=2.0):
    """FM bell: a carrier modulated by a partial at `ratio`, the modulation fading with the note."""
    n = int(seconds * RATE)
    env = envelope(n, 0.002, decay, sustain_end=0.01)
    return [math.sin(TAU * freq * i / RATE + depth * env[i] * math.sin(TAU * freq * ratio * i / RATE)) * env[i]
            for i in range(n)]


def noise(seconds, decay=10.0, attack=0.002, colour=0.0, seed=1):
    """White noise through a one-pole low-pass (colour 0 bright .. 0.98 dark)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain_end=0.01)
    out, last = [], 0.0
    for i in range(n):
        last = last * colour + rng.uniform(-1, 1) * (1 - colour)
        out.append(last * env[i])
    return out


def notes(freqs, step, make):
    out = []
    for k, f in enumerate(freqs):
        mix(out, make(f), k * step)
    return out


def hz(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (base / 12)


# ---------------------------------------------------------------- the effects

def se_open():
    return notes([hz("E5"), hz("B5")], 0.05, lambda f: tone(f, 0.14, "tri", decay=22))


def se_close():
    return notes([hz("A5"), hz("E5")], 0.05, lambda f: tone(f, 0.14, "tri", decay=24))


def se_decide():
    return notes([hz("C6"), hz("E6"), hz("G6")], 0.045, lambda f: bell(f, 0.5, decay=7, ratio=2.0, depth=1.2))


def se_message():
    return notes([hz("E6"), hz("B5")], 0.13, lambda f: tone(f, 0.35, "sine", decay=9) + [0.0])


def se_item():
    out = notes([hz("C6"), hz("E6"), hz("G6"), hz("C7"), hz("E7")], 0.05,
                lambda f: bell(f, 0.45, decay=8, ratio=3.0, depth=0.8))
    return mix(out, sparkle_tail(0.5, seed=3), 0.18, 0.25)


def se_tick():
    return tone(hz("A6"), 0.05, "sine", decay=60)


def se_heart():
    out = tone(hz("C5"), 0.35, "sine", decay=6, sweep=0.5)
    mix(out, tone(hz("G5"), 0.3, "sine", decay=7, sweep=0.5), 0.08, 0.6)
    return mix(out, sparkle_tail(0.4, seed=5), 0.12, 0.2)


def se_answer_down():
    out = tone(hz("E4"), 0.28, "saw", decay=5, vibrato=0.01)
    return mix(out, tone(hz("C4"), 0.45, "saw", decay=4, sweep=-0.06, vibrato=0.015), 0.22)


def se_answer_up1():
    return notes([hz("G5"), hz("C6")], 0.09, lambda f: bell(f, 0.5, decay=6, ratio=2.0, depth=0.9))


def se_answer_up2():
    out = notes([hz("E5"), hz("G5"), hz("C6"), hz("E6")], 0.08, lambda f: bell(f, 0.6, decay=6, ratio=2.0, depth=1.0))
    return mix(out, sparkle_tail(0.6, seed=7), 0.3, 0.3)


def se_button():
    return tone(hz("D6"), 0.09, "tri", decay=35)


def sparkle_tail(seconds, seed=1):
    rng = random.Random(seed)
    out = silence(seconds)
    for _ in range(10):
        mix(out, bell(rng.uniform(2500, 5000), 0.12, decay=30, ratio=1.5, depth=0.5), rng.uniform(0, seconds - 0.12),
            0.5)
    return out


def door_bell():
    out = []
    for k, f in enumerate((hz("E6"), hz("C6"), hz("E6"), hz("G6"))):
        mix(out, bell(f, 1.2, decay=3.2, ratio=3.01, depth=1.6), k * 0.09, 0.5)
    return out


def knock():
    out = []
    for at in (0.0, 0.22, 0.44):
        mix(out, [a + b for a, b in zip(tone(110, 0.12, "sine", decay=40, sweep=-0.4), noise(0.12, 55, colour=0.9))],
            at)
    return out


def phone():
    out = []
    for at in (0.0, 0.6):
        buzz = [math.sin(TAU * 150 * i / RATE) * (0.6 + 0.4 * math.sin(TAU * 30 * i / RATE))
                for i in range(int(0.4 * RATE))]
        mix(out, [v * e for v, e in zip(buzz, envelope(len(buzz), 0.01, 1.0, 0.03))], at, 0.7)
    return out


def heartbeat():
    out = []
    for at in (0.0, 0.8):
        mix(out, tone(55, 0.18, "sine", decay=18, sweep=-0.3), at)
        mix(out, tone(48, 0.16, "sine", decay=20, sweep=-0.3), at + 0.2, 0.7)
    return out


def steps():
    out = []
    for k in range(4):
        mix(out, noise(0.08, 45, colour=0.85, seed=k + 1), k * 0.32, 0.9)
        mix(out, tone(90, 0.06, "sine", decay=60), k * 0.32, 0.5)
    return out


def surprise():
    out = tone(hz("A5"), 0.5, "saw", decay=6, sweep=0.1)
    return mix(out, tone(hz("E6"), 0.5, "saw", decay=6, sweep=0.1), 0.0, 0.6)


def sparkles():
    out = notes([hz("C7"), hz("G6"), hz("E7"), hz("C7"), hz("G7")], 0.07, lambda f: bell(f, 0.4, 9, 1.5, 0.6))
    return mix(out, sparkle_tail(0.8, seed=11), 0.1, 0.35)


def shock():
    out = noise(1.2, 3.5, colour=0.97, seed=4)
    return mix([v * 2.5 for v in out], tone(41, 1.0, "sine", decay=3.0, sweep=-0.3), 0.0, 0.8)


def rain():
    drops = noise(3.0, 0.0, attack=0.3, colour=0.6, seed=8)
    n = len(drops)
    fade = int(0.3 * RATE)
    # a loop: the last 0.3 s cross-fade into the first
    looped = drops[:n - fade]
    for i in range(fade):
        looped[i] = looped[i] * (i / fade) + drops[n - fade + i] * (1 - i / fade)
    return [v * 0.5 for v in looped]


def waves():
    out = []
    for k in range(2):
        wash = noise(2.6, 1.2, attack=0.9, colour=0.95, seed=20 + k)
        mix(out, [v * 3 for v in wash], k * 1.6)
    return out


def camera():
    out = noise(0.05, 80, colour=0.3, seed=30)
    return mix(out, noise(0.07, 60, colour=0.5, seed=31), 0.11)


def drum_fill():
    out = []
    for k, f in enumerate((220, 200, 180, 150, 120, 100)):
        mix(out, [a + b * 0.6 for a, b in zip(tone(f, 0.18, "sine", decay=16, sweep=-0.3),
                                              noise(0.18, 25, colour=0.6, seed=k))], k * 0.1)
    mix(out, noise(1.2, 3.0, colour=0.2, seed=40), 0.62, 0.6)
    return mix(out, tone(55, 0.4, "sine", decay=8), 0.62)


def page():
    return [v * (0.5 + 0.5 * math.sin(TAU * 3 * i / RATE)) for i, v in enumerate(noise(0.45, 5, 0.03, 0.4, 50))]


def glasses_clink():
    out = bell(hz("A6") * 1.5, 1.0, decay=4, ratio=2.76, depth=1.5)
    return mix(out, bell(hz("C7") * 1.5, 0.9, decay=4.5, ratio=2.4, depth=1.2), 0.012, 0.8)


def cheer():
    out = []
    rng = random.Random(60)
    for k in range(40):
        mix(out, tone(rng.uniform(250, 600), rng.uniform(0.4, 0.9), "saw", decay=2.5, vibrato=0.02),
            rng.uniform(0, 0.6), 0.08)
    return mix(out, noise(1.6, 1.5, attack=0.2, colour=0.7, seed=61), 0, 0.8)


EFFECTS = {
    20: ("se_open", se_open), 21: ("se_close", se_close), 22: ("se_decide", se_decide),
    23: ("se_message", se_message), 24: ("se_item", se_item), 25: ("se_tick", se_tick), 26: ("se_heart", se_heart),
    27: ("se_answer_down", se_answer_down), 28: ("se_answer_up1", se_answer_up1),
    29: ("se_answer_up2", se_answer_up2),
    30: ("se_door_bell", door_bell), 31: ("se_knock", knock), 32: ("se_phone", phone), 33: ("se_heartbeat", heartbeat),
    34: ("se_steps", steps), 35: ("se_surprise", surprise), 36: ("se_sparkle", sparkles), 37: ("se_shock", shock),
    38: ("se_rain", rain), 39: ("se_waves", waves), 40: ("se_camera", camera), 41: ("se_drum_fill", drum_fill),
    42: ("se_page", page), 43: ("se_glasses", glasses_clink), 44: ("se_cheer", cheer),
}
PEAK = 0.8


def write(samples, out_path, codec="ogg"):
    loudest = max(1e-9, max(abs(v) for v in samples))
    gain = PEAK / loudest
    data = array.array("h", (int(max(-1.0, min(1.0, v * gain)) * 32767) for v in samples))
    out_path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = Path(tmp) / "e.wav"
        with wave.open(str(wav_path), "wb") as target:
            target.setnchannels(1)
            target.setsampwidth(2)
            target.setframerate(RATE)
            target.writeframes(data.tobytes())
        if codec == "ogg":
            subprocess.run(["oggenc", "-Q", "--serial", "1", "-q", "4", "-o", str(out_path), str(wav_path)], check=True)
        else:
            subprocess.run(["sox", str(wav_path), str(out_path)], check=True)
