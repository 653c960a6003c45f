"""Every sound of the game, synthesised: 22.05 kHz mono 16-bit WAV.

Each sound is a function returning a list of float samples in -1..1. Loops are
built from notes whose envelopes start and end at zero inside the loop length,
so the last sample joins the first without a click.
"""
import array
import math
import random
import wave

RATE = 22050
TAU = 2 * math.pi


def n_samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def env_adsr(n, attack=0.005, release=0.05, sustain=1.0, decay=0.0):
    a, r, d = n_samples(attack), n_samples(release), n_samples(decay)
    out = []
    for i in range(n):
        if i < a:
            v = i / max(a, 1)
        elif i < a + d:
            v = 1 - (1 - sustain) * (i - a) / max(d, 1)
        else:
            v = sustain
        if i >= n - r:
            v *= max(0.0, (n - 1 - i) / max(r, 1))
        out.append(v)
    return out


def osc(freq, seconds, wave_="sine", f_end=None, vibrato=0.0, vib_rate=6.0, curve=1.0):
    """Oscillator with an optional glide from freq to f_end."""
    n = n_samples(seconds)
    out = []
    phase = 0.0
    f_end = freq if f_end is None else f_end
    for i in range(n):
        t = i / max(n - 1, 1)
        f = freq + (f_end - freq) * (t ** curve)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if wave_ == "sine":
            v = math.sin(TAU * p)
        elif wave_ == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif wave_ == "saw":
            v = 2 * p - 1
        elif wave_ == "tri":
            v = 4 * abs(p - 0.5) - 1
        else:
            raise ValueError(wave_)
        out.append(v)
    return out


def noise(seconds, seed=1):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(n_samples(seconds))]


def lowpass(x, cutoff):
    a = 1 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def bandpass(x, centre, q=4.0):
    w0 = TAU * centre / RATE
    alpha = math.sin(w0) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w0), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for v in x:
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def mul(x, e):
    return [a * b for a, b in zip(x, e)]


def gain(x, k):
    return [v * k for v in x]


def mix(length_seconds, *parts):
    """parts: (start_seconds, samples)."""
    out = [0.0] * n_samples(length_seconds)
    for start, s in parts:
        o = n_samples(start)
        for i, v in enumerate(s):
            if 0 <= o + i < len(out):
                out[o + i] += v
    return out


def note(freq, seconds, wave_="sine", vol=0.5, attack=0.005, release=0.08, **kw):
    s = osc(freq, seconds, wave_, **kw)
    return gain(mul(s, env_adsr(len(s), attack, release)), vol)


def pluck(freq, seconds, vol=0.5, wave_="tri", decay=6.0):
    s = osc(freq, seconds, wave_)
    n = len(s)
    e = env_adsr(n, 0.004, 0.03)
    return [v * e[i] * math.exp(-decay * i / RATE) * vol for i, v in enumerate(s)]


def bell(freq, seconds, vol=0.4):
    n = n_samples(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        v = (math.sin(TAU * freq * t) + 0.5 * math.sin(TAU * freq * 2.76 * t) * math.exp(-8 * t)
             + 0.25 * math.sin(TAU * freq * 5.4 * t) * math.exp(-12 * t))
        out.append(v * math.exp(-4 * t) * vol)
    e = env_adsr(n, 0.002, 0.05)
    return mul(out, e)


def whoosh(seconds, lo, hi, vol=0.4, seed=3):
    x = noise(seconds, seed)
    n = len(x)
    out = []
    blocks = 16
    for b in range(blocks):
        seg = x[b * n // blocks:(b + 1) * n // blocks]
        c = lo + (hi - lo) * b / (blocks - 1)
        out += bandpass(seg, c, 1.5)
    e = [math.sin(math.pi * i / n) for i in range(n)]
    return gain(mul(out, e), vol)


def voice(f0, f1, seconds, formants=(800, 1200), vol=0.5, vibrato=0.02, seed=0):
    """A cartoon voice: a glide on a buzzy source through two formant filters."""
    src = osc(f0, seconds, "saw", f_end=f1, vibrato=vibrato, vib_rate=7)
    out = [0.0] * len(src)
    for fm in formants:
        b = bandpass(src, fm, 5.0)
        out = [a + v for a, v in zip(out, b)]
    e = env_adsr(len(out), 0.02, 0.08)
    return gain(mul(out, e), vol * 2.5)


def kick(vol=0.6):
    return gain(mul(osc(140, 0.18, "sine", f_end=45, curve=0.4), env_adsr(n_samples(0.18), 0.002, 0.15)), vol)


def hat(vol=0.15, seed=2):
    x = noise(0.05, seed)
    x = [v - w for v, w in zip(x, lowpass(x, 4000))]
    return gain(mul(x, env_adsr(len(x), 0.001, 0.045)), vol)


def normalise(x, peak=0.85):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


# ---------------------------------------------------------------- the sounds

def btn_click():
    return mix(0.08, (0, note(1400, 0.03, "sine", 0.6, 0.001, 0.025)), (0.012, note(2100, 0.03, "sine", 0.3, 0.001, 0.025)))


def sparkle_short():
    parts = [(i * 0.05, bell(1568 * 2 ** (k / 12), 0.35, 0.25)) for i, k in enumerate((0, 4, 7, 12, 16, 19))]
    return mix(0.65, *parts)


def oops():
    return mix(0.7, (0, note(392, 0.25, "square", 0.25, 0.01, 0.08, f_end=370)),
               (0.28, note(294, 0.4, "square", 0.25, 0.01, 0.2, f_end=262, vibrato=0.03)))


def lift_open():
    return mix(1.1, (0, bell(1318, 0.6, 0.35)), (0.05, bell(1046, 0.7, 0.3)), (0.2, whoosh(0.85, 300, 1500, 0.5)))


def lift_close():
    return mix(1.0, (0, whoosh(0.8, 1500, 300, 0.5, seed=5)), (0.78, kick(0.5)))


def lift_moving():
    hum = gain(mul(osc(90, 0.95, "saw", f_end=110), env_adsr(n_samples(0.95), 0.1, 0.2)), 0.15)
    hum = lowpass(hum, 500)
    return mix(1.0, (0, hum), (0.0, note(660, 0.9, "sine", 0.12, 0.2, 0.3, f_end=720)))


def popup_sound():
    return mix(0.3, (0, note(400, 0.2, "sine", 0.5, 0.005, 0.08, f_end=1100, curve=0.6)))


def inventry_drop():
    return mix(0.5, (0, note(600, 0.12, "sine", 0.5, 0.002, 0.08, f_end=180)), (0.1, bell(1760, 0.35, 0.2)))


def child(k):
    shapes = [  # three different happy noises
        [(0, voice(520, 620, 0.18, (900, 1700), 0.5)), (0.22, voice(560, 700, 0.25, (900, 1700), 0.5))],  # hee-hee
        [(0, voice(420, 560, 0.5, (500, 900), 0.5))],  # oooh
        [(0, voice(480, 700, 0.45, (750, 1300), 0.55, vibrato=0.04))],  # yay
    ][k]
    return normalise(mix(0.6, *shapes), 0.7)


def scream():
    return normalise(mix(0.7, (0, voice(900, 500, 0.65, (1000, 2200), 0.6, vibrato=0.06))), 0.6)


def poof():
    x = lowpass(noise(0.4, 9), 1800)
    e = [math.exp(-9 * i / RATE) for i in range(len(x))]
    return normalise(mix(0.45, (0, mul(mul(x, e), env_adsr(len(x), 0.003, 0.1))), (0, kick(0.3))), 0.75)


def laugh(k):
    base = [180, 220, 150, 260, 200][k]
    n = [4, 3, 5, 3, 4][k]
    gap = [0.13, 0.16, 0.11, 0.18, 0.14][k]
    parts = [(i * gap, voice(base * (1 - 0.04 * i), base * (0.95 - 0.04 * i), gap * 0.75, (600, 1100), 0.5, seed=i))
             for i in range(n)]
    return normalise(mix(n * gap + 0.15, *parts), 0.6)


def focus_beep():
    return mix(0.35, (0, note(1500, 0.08, "square", 0.2, 0.002, 0.02)), (0.15, note(1900, 0.12, "square", 0.2, 0.002, 0.04)))


def candy_shimmer():
    parts = [(i * 0.045, bell(2093 * 2 ** (((i * 5) % 12) / 12), 0.4, 0.18)) for i in range(14)]
    return mix(1.1, *parts)


def ouch():
    return normalise(mix(0.55, (0, voice(620, 380, 0.45, (700, 1150), 0.6, vibrato=0.03))), 0.7)


def falling():
    return normalise(mix(1.4, (0, note(1400, 1.2, "sine", 0.4, 0.02, 0.2, f_end=300, curve=0.8)),
                         (0.1, voice(500, 300, 1.1, (650, 1100), 0.3, vibrato=0.05))), 0.7)


def wrong_answer():
    return mix(0.55, (0, note(220, 0.2, "square", 0.22, 0.005, 0.05)), (0.22, note(165, 0.3, "square", 0.22, 0.005, 0.1)))


def correct_answer():
    return mix(0.6, (0, bell(1046, 0.3, 0.35)), (0.12, bell(1568, 0.45, 0.35)))


def buzzer():
    return lowpass(note(150, 0.8, "square", 0.35, 0.01, 0.08), 2500)


def word_highlight():
    return mix(0.3, (0, bell(2349, 0.28, 0.3)))


def bone_fixed():
    x = lowpass(noise(0.05, 4), 3000)
    clack = mul(x, env_adsr(len(x), 0.001, 0.04))
    return mix(0.35, (0, gain(clack, 0.7)), (0, pluck(880, 0.3, 0.4, "tri", 14)), (0.06, pluck(1320, 0.25, 0.3, "tri", 16)))


def ribs_sound():
    parts = [(i * 0.07, pluck(1760 / 2 ** (k / 12), 0.35, 0.35, "tri", 10)) for i, k in enumerate((0, 3, 5, 7, 10, 12))]
    return mix(0.8, *parts)


def walking():
    """Two soft footsteps; loops (each step fades to zero before the loop ends)."""
    def step(seed):
        x = lowpass(noise(0.09, seed), 700)
        return gain(mul(x, env_adsr(len(x), 0.004, 0.07)), 0.9)
    return normalise(mix(0.6, (0.0, step(11)), (0.3, step(12))), 0.5)


NOTE = {n: 440 * 2 ** ((i - 9) / 12) for i, n in enumerate("C C# D D# E F F# G G# A A# B".split())}


def freq(name, octave):
    return NOTE[name] * 2 ** (octave - 4)


def background_loop():
    """A cheerful 8-bar tune at 120 beats a minute, 16 s, looping."""
    beat = 0.5
    bars = 8
    length = bars * 4 * beat
    melody = ["C5 E5 G5 E5", "F5 A5 G5 -", "E5 G5 C6 G5", "A5 G5 E5 -",
              "D5 F5 A5 F5", "G5 E5 C5 -", "D5 E5 F5 D5", "C5 - - -"]
    chords = [("C", 3), ("F", 3), ("C", 3), ("A", 2), ("D", 3), ("C", 3), ("G", 2), ("C", 3)]
    parts = []
    for b, bar in enumerate(melody):
        for k, tok in enumerate(bar.split()):
            if tok == "-":
                continue
            t = (b * 4 + k) * beat
            parts.append((t, note(freq(tok[:-1], int(tok[-1])), beat * 0.9, "tri", 0.22, 0.01, 0.12)))
        root, octv = chords[b]
        for k in range(4):
            t = (b * 4 + k) * beat
            parts.append((t, pluck(freq(root, octv) * (1 if k % 2 == 0 else 1.5), beat * 0.95, 0.3, "sine", 5)))
            parts.append((t, kick(0.25) if k % 2 == 0 else hat(0.12, seed=b * 4 + k)))
            parts.append((t + beat / 2, hat(0.07, seed=100 + b * 4 + k)))
    return normalise(mix(length, *parts), 0.6)


def tummy_bg():
    """Gurgling tummy ambience, 8 s, looping."""
    length = 8.0
    parts = []
    rnd = random.Random(21)
    for i in range(14):
        t = rnd.uniform(0, length - 0.8)
        f0 = rnd.uniform(120, 260)
        parts.append((t, note(f0, rnd.uniform(0.25, 0.6), "sine", 0.25, 0.03, 0.15, f_end=f0 * rnd.uniform(1.4, 2.2), curve=0.5)))
    drone = lowpass(noise(length, 33), 180)
    drone = mul(drone, [0.5 + 0.5 * math.sin(TAU * 0.25 * i / RATE - math.pi / 2) for i in range(len(drone))])
    # the drone's envelope is zero at both ends of the loop, and a short fade keeps the join clean
    parts.append((0, gain(mul(drone, env_adsr(len(drone), 0.02, 0.02)), 3.0)))
    for b in range(8):
        parts.append((b * 1.0, pluck(freq("C", 2) if b % 2 == 0 else freq("G", 1), 0.9, 0.25, "sine", 3)))
    return normalise(mix(length, *parts), 0.5)


SOUNDS = {
    "Sounds/background_loop_medirush.wav": background_loop,
    "Sounds/TummyScene/tummy_bg.wav": tummy_bg,
    "Sounds/btn_click.wav": btn_click,
    "Sounds/sparkle_short.wav": sparkle_short,
    "Sounds/oops.wav": oops,
    "Sounds/lift_close.wav": lift_close,
    "Sounds/lift_open.wav": lift_open,
    "Sounds/lift_moving.wav": lift_moving,
    "Sounds/popup_sound.wav": popup_sound,
    "Sounds/inventry_drop.wav": inventry_drop,
    "Sounds/walking.wav": walking,
    "Sounds/TummyScene/scream.wav": scream,
    "Sounds/TummyScene/poof.wav": poof,
    "Sounds/TummyScene/focus_beep.wav": focus_beep,
    "Sounds/TummyScene/candy_shimmer.wav": candy_shimmer,
    "Sounds/InjectionScene/ouch.wav": ouch,
    "Sounds/PillThrow/falling.wav": falling,
    "Sounds/EyeCheckup/wrong_answer.wav": wrong_answer,
    "Sounds/EyeCheckup/correct_answer.wav": correct_answer,
    "Sounds/EyeCheckup/buzzer.wav": buzzer,
    "Sounds/EyeCheckup/word_highlight.wav": word_highlight,
    "Sounds/BoneFixing/bone_fixed.wav": bone_fixed,
    "Sounds/BoneFixing/ribs_sound.wav": ribs_sound,
}
for _k in range(3):
    SOUNDS[f"Sounds/Child/{_k}.wav"] = (lambda k: lambda: child(k))(_k)
for _k in range(5):
    SOUNDS[f"Sounds/TummyScene/laugh{_k}.wav"] = (lambda k: lambda: laugh(k))(_k)

LOOPS = ("Sounds/background_loop_medirush.wav", "Sounds/TummyScene/tummy_bg.wav", "Sounds/walking.wav")


def write_wav(file_name, samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(file_name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def render(name, file_name):
    samples = SOUNDS[name]()
    if name in LOOPS:
        # ends meet at silence: the first and last samples are (nearly) zero
        assert abs(samples[0]) < 0.01 and abs(samples[-1]) < 0.01, name
    write_wav(file_name, samples)
