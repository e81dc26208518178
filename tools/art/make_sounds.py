#!/usr/bin/python3
"""Writes every sound under assets/Resources/Sound: one short effect per AudioSourceType
member (synthesised here) and the five background tracks BGM1..BGM5 (composed here as MIDI,
played by FluidSynth with the General MIDI sound font, cut to a seamless loop and
loudness-normalised). Also writes docs/art/measurements.md. Run through tools/art/build.sh."""

from __future__ import annotations

import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import midi  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Resources", "Sound")
DOCS = os.path.join(ROOT, "docs", "art")
SF2 = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
MUSIC_LUFS = -16.0
EFFECT_PEAK = 10 ** (-3 / 20)  # -3 dBFS

# ============================================================ effects


def t_axis(dur):
    return np.arange(int(round(dur * RATE))) / RATE


def env(t, attack, decay):
    """Linear attack, exponential decay (decay = time constant in seconds)."""
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def place(buf, sig, at):
    i = int(round(at * RATE))
    n = min(len(sig), len(buf) - i)
    if n > 0:
        buf[i:i + n] += sig[:n]
    return buf


def bell(f, dur, decay=0.35, ratio=3.5, index=2.0, bright=0.4):
    t = t_axis(dur)
    mod = index * np.exp(-t / (decay * bright)) * np.sin(2 * np.pi * f * ratio * t)
    return np.sin(2 * np.pi * f * t + mod) * env(t, 0.002, decay)


def marimba(f, dur, decay=0.12):
    t = t_axis(dur)
    parts = [(1.0, 1.0, 1.0), (3.93, 0.3, 0.35), (9.2, 0.08, 0.15)]
    out = np.zeros_like(t)
    for ratio, amp, dk in parts:
        out += amp * np.sin(2 * np.pi * f * ratio * t) * env(t, 0.0015, decay * dk)
    return out


def soft_square(f, dur, decay, harmonics=7):
    """A band-limited square: the classic game coin, softened."""
    t = t_axis(dur)
    out = np.zeros_like(t)
    for k in range(1, harmonics * 2, 2):
        out += np.sin(2 * np.pi * f * k * t) / k * (0.85 ** k)
    return out * env(t, 0.002, decay)


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(round(dur * RATE)))


def lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def glide(f0, f1, dur, decay, attack=0.002):
    t = t_axis(dur)
    f = f1 + (f0 - f1) * np.exp(-t / (dur / 4))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return np.sin(phase) * env(t, attack, decay)


def note_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def fx_button():
    out = np.zeros(int(0.16 * RATE))
    place(out, glide(1100, 520, 0.16, 0.035), 0)
    place(out, 0.15 * highpass(noise(0.01, 3), 3000) * np.linspace(1, 0, int(0.01 * RATE)), 0)
    return out


def fx_click_cube():
    """A short wooden clack: two damped modes of a small block and a knock of band-limited
    noise, all gone within 80 ms."""
    dur = 0.08
    t = t_axis(dur)
    out = np.zeros(len(t))
    for f, amp, decay in [(820, 1.0, 0.018), (2230, 0.55, 0.009), (3900, 0.25, 0.005)]:
        out += amp * np.sin(2 * np.pi * f * t) * env(t, 0.0008, decay)
    knock = lowpass(highpass(noise(dur, 5), 900), 5000) * env(t, 0.0005, 0.004)
    return out + 0.6 * knock


def soft_marimba(f, dur, decay, attack=0.006):
    """The marimba without its clicky top: a few milliseconds of attack on every partial."""
    t = t_axis(dur)
    out = np.zeros_like(t)
    for ratio, amp, dk in [(1.0, 1.0, 1.0), (3.93, 0.22, 0.35)]:
        out += amp * np.sin(2 * np.pi * f * ratio * t) * env(t, attack, decay * dk)
    return out


def fx_deal():
    out = np.zeros(int(0.8 * RATE))
    steps = [72, 74, 76, 79, 81, 84, 86, 88]
    for i, n in enumerate(steps):
        place(out, soft_marimba(note_hz(n), 0.25, 0.1) * (0.55 + 0.05 * i), i * 0.062)
    return out


def fx_eliminate():
    """The match: rising bells, short, so that the win's jingle after the last match
    starts in silence."""
    out = np.zeros(int(0.42 * RATE))
    for i, n in enumerate([84, 88, 91, 96]):
        place(out, bell(note_hz(n), 0.3, 0.07, ratio=2.0, index=1.2) * (0.7 if i < 3 else 0.5), i * 0.045)
    wh = lowpass(highpass(noise(0.22, 21), 1500), 6000)
    wh *= np.sin(np.linspace(0, np.pi, len(wh))) * 0.25
    place(out, wh, 0.0)
    return out


def fx_level_up():
    out = np.zeros(int(0.95 * RATE))
    seq = [(72, 0.0), (76, 0.09), (79, 0.18), (84, 0.27)]
    for n, at in seq:
        last = n == 84
        d = 0.66 if last else 0.2
        place(out, 0.55 * soft_square(note_hz(n), d, 0.3 if last else 0.09, harmonics=4), at)
        place(out, 0.5 * bell(note_hz(n + 12), d, 0.35 if last else 0.12, ratio=2.0, index=1.0), at)
    for n in (88, 91):
        place(out, 0.25 * bell(note_hz(n), 0.5, 0.25, ratio=3.0, index=0.8), 0.36)
    return out


def fx_fail():
    out = np.zeros(int(0.95 * RATE))
    for i, (n, at, d) in enumerate([(67, 0.0, 0.25), (63, 0.24, 0.25), (60, 0.48, 0.45)]):
        t = t_axis(d)
        vib = 1 + 0.012 * np.sin(2 * np.pi * 6 * t) * np.clip(t / 0.1, 0, 1)
        bend = 1 - (0.04 * np.clip((t - d * 0.5) / (d * 0.5), 0, 1) if i == 2 else 0)
        f = note_hz(n) * vib * bend
        ph = 2 * np.pi * np.cumsum(f) / RATE
        tri = (2 / np.pi) * np.arcsin(np.sin(ph))
        sig = (0.7 * tri + 0.3 * np.sin(2 * ph)) * env(t, 0.01, d * 0.6)
        place(out, sig * 0.8, at)
    return out


def fx_coin():
    out = np.zeros(int(0.5 * RATE))
    place(out, 0.6 * soft_square(note_hz(83), 0.08, 0.05, harmonics=5), 0)        # B5
    place(out, 0.6 * soft_square(note_hz(88), 0.42, 0.14, harmonics=5), 0.07)     # E6
    place(out, 0.35 * bell(note_hz(100), 0.4, 0.12, ratio=2.0, index=0.6), 0.07)
    return out


def fx_cash():
    out = np.zeros(int(0.8 * RATE))
    # 'Cha': a short bright noise burst; 'ching': two bells a fifth apart.
    ch = highpass(noise(0.06, 41), 3000) * env(t_axis(0.06), 0.001, 0.015)
    place(out, 0.5 * ch, 0)
    place(out, 0.5 * bell(note_hz(88), 0.7, 0.28, ratio=3.0, index=1.5), 0.06)
    place(out, 0.4 * bell(note_hz(95), 0.7, 0.3, ratio=3.0, index=1.5), 0.06)
    place(out, 0.3 * soft_square(note_hz(100), 0.3, 0.08, harmonics=3), 0.12)
    return out


def fx_wheel():
    """Ticks of the spinning wheel, eight to a loop; every tick dies out before the next, so the
    clip loops without a seam."""
    dur = 0.8
    out = np.zeros(int(dur * RATE))
    for i in range(8):
        tick = highpass(noise(0.03, 60 + i), 1200) * env(t_axis(0.03), 0.0005, 0.006)
        tock = marimba(note_hz(96 if i % 2 == 0 else 91), 0.06, 0.03)
        place(out, 0.5 * tick, i * 0.1)
        place(out, 0.6 * tock, i * 0.1)
    return out


def fx_star(base):
    out = np.zeros(int(0.7 * RATE))
    for i, n in enumerate([base + 12, base + 7, base + 16, base + 19, base + 24]):
        place(out, bell(note_hz(n), 0.45, 0.15, ratio=2.76, index=0.9) * (0.6 - 0.06 * i), i * 0.055)
    return out


EFFECTS = {
    "CreateCubesSound": fx_deal,
    "LevelUpSound": fx_level_up,
    "EliminateSound": fx_eliminate,
    "UniversalButtonSound": fx_button,
    "RotarySound": fx_wheel,
    "ClickCubeSound": fx_click_cube,
    "CollectCoinStar": lambda: fx_star(79),
    "FaildSound": fx_fail,
    "GetCoin": fx_coin,
    "GetPaypal": fx_cash,
    "GetPaypalStar": lambda: fx_star(74),
}


EFFECT_RMS_PEAK = 10 ** (-10 / 20)  # loudest 50 ms window of an effect


def finish_effect(x, loop=False):
    """Fades the tail, then sets the level: peak at -3 dBFS, unless the loudest 50 ms would
    then stand above -10 dBFS RMS, so that dense sounds do not jump out over the sparse ones."""
    if not loop:
        n = int(0.02 * RATE)
        x[-n:] *= np.linspace(1, 0, n)
    x = x / np.max(np.abs(x)) * EFFECT_PEAK
    w = int(0.05 * RATE)
    power = np.convolve(x * x, np.ones(w) / w, mode="valid")
    rms_peak = np.sqrt(np.max(power))
    return x * min(1.0, EFFECT_RMS_PEAK / rms_peak)


# ============================================================ music

MAJOR = [0, 2, 4, 5, 7, 9, 11]

TRACKS = [
    dict(name="BGM1", title="Meadow", bpm=100, root=60, seed=11,
         prog_a=[0, 4, 5, 3, 0, 4, 3, 4], prog_b=[3, 4, 2, 5, 3, 4, 0, 4],
         lead=12, lead_oct=1, comp=24, comp_style="arp", bass=32, pad=48, drums="soft"),
    dict(name="BGM2", title="Bubbles", bpm=120, root=65, seed=23,
         prog_a=[0, 5, 3, 4, 0, 5, 1, 4], prog_b=[3, 0, 3, 4, 5, 2, 3, 4],
         lead=11, lead_oct=1, comp=45, comp_style="offbeat", bass=33, pad=None, drums="pop"),
    dict(name="BGM3", title="Breeze", bpm=100, root=55, seed=37,
         prog_a=[0, 3, 5, 4, 0, 3, 1, 4], prog_b=[5, 3, 0, 4, 5, 3, 1, 4],
         lead=73, lead_oct=2, comp=0, comp_style="arp", bass=35, pad=89, drums="brush"),
    dict(name="BGM4", title="Toybox", bpm=125, root=62, seed=41,
         prog_a=[0, 4, 5, 3, 0, 4, 3, 4], prog_b=[5, 3, 0, 4, 5, 3, 1, 4],
         lead=10, lead_oct=1, comp=108, comp_style="offbeat", bass=32, pad=None, drums="pop"),
    dict(name="BGM5", title="Sunset", bpm=80, root=58, seed=53,
         prog_a=[0, 2, 3, 4, 0, 2, 3, 4], prog_b=[3, 4, 5, 2, 3, 4, 0, 4],
         lead=79, lead_oct=1, comp=4, comp_style="block", bass=33, pad=49, drums="soft"),
]

BARS = 32
BEAT = midi.PPQ
BAR = 4 * BEAT
E8 = BEAT // 2

RHYTHMS = [[2, 2, 2, 2], [1, 1, 2, 2, 2], [3, 1, 2, 2], [2, 1, 1, 2, 2], [4, 2, 2], [2, 2, 4],
           [1, 1, 1, 1, 2, 2], [3, 3, 2], [2, 2, 1, 1, 2]]
ENDINGS = [[4, 4], [2, 6], [6, 2]]


def pitch(root, deg, octave=0):
    o, d = divmod(deg, 7)
    return root + 12 * (o + octave) + MAJOR[d]


def chord_degrees(c):
    return [c, c + 2, c + 4]


def melody_phrase(rng, prog, start_deg=4):
    """One eight-bar phrase: a list of (bar, eighth offset, length in eighths, degree or None).
    The line walks in one direction for a while and turns, lands on chord tones on the beats
    and moves by step between them; it never sits on one pitch for more than two notes."""
    notes = []
    deg, direction, same = start_deg, 1, 0
    for bar, c in enumerate(prog):
        last_bar = bar == len(prog) - 1
        rhythm = rng.choice(ENDINGS) if last_bar else rng.choice(RHYTHMS)
        pos = 0
        tones = [t + 7 * k for t in chord_degrees(c) for k in (-1, 0, 1)]
        for i, length in enumerate(rhythm):
            prev = deg
            if last_bar and i == len(rhythm) - 1:
                deg = min((t for t in tones if t % 7 == c % 7), key=lambda d: abs(d - deg))
            else:
                if rng.random() < 0.3 or not 1 <= deg + direction <= 10:
                    direction = -direction
                target = deg + direction * rng.choice([1, 1, 2, 2, 3])
                if pos % 2 == 0:
                    choices = [t for t in tones if t != deg or same < 1]
                    deg = min(choices, key=lambda d: (abs(d - target), d))
                else:
                    deg = target
            deg = max(0, min(11, deg))
            same = same + 1 if deg == prev else 0
            rest = i > 0 and not last_bar and rng.random() < 0.08
            notes.append((bar, pos, length, None if rest else deg))
            pos += length
    return notes


def compose(spec):
    rng = random.Random(spec["seed"])
    root = spec["root"]
    a = melody_phrase(rng, spec["prog_a"])
    a2 = [n for n in a if n[0] < 6] + [n for n in melody_phrase(rng, spec["prog_a"], 2) if n[0] >= 6]
    b = melody_phrase(rng, spec["prog_b"], 6)
    sections = [(spec["prog_a"], a), (spec["prog_a"], a2), (spec["prog_b"], b), (spec["prog_a"], a)]
    bars = []  # (chord, melody notes of the bar)
    for prog, mel in sections:
        for i, c in enumerate(prog):
            bars.append((c, [n for n in mel if n[0] == i], prog is spec["prog_b"]))
    return bars


def build_midi(spec, path, loops=2):
    rng = random.Random()
    bars = compose(spec)
    tempo = midi.Track()
    tempo.tempo(0, spec["bpm"])
    lead, comp, bass, pad, drums = (midi.Track() for _ in range(5))
    root = spec["root"]
    setup = [(lead, 0, spec["lead"], 100, 60), (comp, 1, spec["comp"], 80, 44), (bass, 2, spec["bass"], 96, 64)]
    if spec["pad"] is not None:
        setup.append((pad, 3, spec["pad"], 58, 80))
    for tr, ch, prog, vol, pan in setup:
        tr.program(ch, 0, prog)
        tr.control(ch, 0, 7, vol)
        tr.control(ch, 0, 10, pan)
        tr.control(ch, 0, 91, 48)
        tr.control(ch, 0, 93, 0)
    drums.control(9, 0, 7, 70)
    drums.control(9, 0, 91, 30)

    def hum(v):
        return max(1, min(127, v + rng.randint(-5, 5)))

    for loop in range(loops):
        for bi, (c, mel, in_b) in enumerate(bars):
            # Seeded by the bar alone, so every pass of the loop plays the same notes.
            rng.seed(spec["seed"] * 1000 + bi)
            t0 = (loop * BARS + bi) * BAR
            # Lead.
            for _, pos, length, deg in mel:
                if deg is None:
                    continue
                accent = 8 if pos % 4 == 0 else 0
                lead.note(0, t0 + pos * E8, length * E8 - 20, pitch(root, deg, spec["lead_oct"]), hum(84 + accent))
            tones = [pitch(root, d) for d in chord_degrees(c)]
            # Accompaniment.
            if spec["comp_style"] == "arp":
                pattern = [0, 1, 2, 1, 3, 1, 2, 1] if not in_b else [0, 2, 1, 2, 3, 2, 1, 2]
                seq = tones + [tones[0] + 12]
                for k, idx in enumerate(pattern):
                    comp.note(1, t0 + k * E8, E8 * 2, seq[idx], hum(58 if k % 2 else 66))
            elif spec["comp_style"] == "offbeat":
                for k in range(4):
                    for p in tones:
                        comp.note(1, t0 + k * BEAT + E8, E8 - 30, p + 12, hum(56))
            else:  # block: half-note chords, a soft push in the B section
                for k in (0, 2):
                    for p in tones:
                        comp.note(1, t0 + k * BEAT, 2 * BEAT - 40, p, hum(60))
                if in_b:
                    for p in tones:
                        comp.note(1, t0 + 3 * BEAT + E8, E8, p, hum(50))
            # Bass: root, fifth, root, approach.
            r = pitch(root, c, -2)
            fifth = pitch(root, c + 4, -2)
            nxt = bars[(bi + 1) % len(bars)][0]
            approach = pitch(root, nxt, -2) + (-1 if rng.random() < 0.5 else 2)
            bass.note(2, t0, BEAT + E8 - 30, r, hum(92))
            bass.note(2, t0 + BEAT + E8, E8 - 20, fifth, hum(74))
            bass.note(2, t0 + 2 * BEAT, BEAT - 30, r, hum(86))
            bass.note(2, t0 + 3 * BEAT, BEAT - 30, approach if in_b else fifth, hum(76))
            # Pad.
            if spec["pad"] is not None:
                for p in tones:
                    pad.note(3, t0, BAR - 10, p, 52)
            # Drums.
            style = spec["drums"]
            for k in range(8):
                t = t0 + k * E8
                if k in (0, 4) or (in_b and k == 3):
                    drums.note(9, t, 60, 36, hum(88 if k == 0 else 78))
                if k in (2, 6):
                    drums.note(9, t, 60, 39 if style == "pop" else 37 if style == "brush" else 38, hum(64 if style != "soft" else 50))
                hat = 42 if style != "brush" else 70
                drums.note(9, t, 40, hat, hum(48 if k % 2 == 0 else 34))
            if bi % 8 == 7:
                drums.note(9, t0 + 7 * E8, 60, 54, hum(58))
    midi.write(path, [tempo, lead, comp, bass, pad, drums])
    return bars


def read_wav_float(path):
    """Reads FluidSynth's 32-bit float WAV (the stdlib wave module reads integers only)."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 12
    channels = 2
    while pos < len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if cid == b"fmt ":
            channels = struct.unpack("<H", data[pos + 10:pos + 12])[0]
        elif cid == b"data":
            arr = np.frombuffer(data[pos + 8:pos + 8 + size], dtype="<f4").astype(np.float64)
            return arr.reshape(-1, channels)
        pos += 8 + size + (size & 1)
    raise ValueError(f"no data chunk in {path}")


def write_wav16(path, x):
    x = np.atleast_2d(x.T).T if x.ndim == 1 else x
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(pcm.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def run(cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True)


def integrated_lufs(path):
    r = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-filter_complex", "ebur128=peak=true",
                        "-f", "null", "-"], capture_output=True, text=True, check=True)
    summary = r.stderr[r.stderr.rfind("Summary:"):]
    i = float(re.search(r"I:\s+(-?[\d.]+) LUFS", summary).group(1))
    lra = float(re.search(r"LRA:\s+(-?[\d.]+) LU", summary).group(1))
    tp = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    return i, lra, (float(tp.group(1)) if tp else None)


def sox_stats(path):
    r = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True)
    pk = float(re.search(r"Pk lev dB\s+(-?[\d.]+)", r.stderr).group(1))
    length = float(re.search(r"Length s\s+([\d.]+)", r.stderr).group(1))
    clipped = int(re.search(r"Num clipped\s+(\d+)", r.stderr).group(1)) if "Num clipped" in r.stderr else 0
    return pk, length, clipped


def encode(wav, ogg, quality, serial):
    run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", ogg, wav])


def render_track(spec, tmp):
    mid = os.path.join(tmp, spec["name"] + ".mid")
    wav = os.path.join(tmp, spec["name"] + ".f32.wav")
    build_midi(spec, mid)
    run(["fluidsynth", "-ni", "-q", "-C", "0", "-R", "0", "-g", "0.4", "-r", str(RATE), "-O", "float", "-T", "wav", "-F", wav, SF2, mid])
    audio = read_wav_float(wav)
    spb = RATE * 60 // spec["bpm"]
    # The loop repeats exactly only when a beat is a whole number of samples and of
    # microseconds (the MIDI tempo's unit): 80, 100, 120 and 125 beats a minute are such.
    assert RATE * 60 % spec["bpm"] == 0 and 60_000_000 % spec["bpm"] == 0, "tempo must fit the sample and tempo grids"
    L = spb * 4 * BARS
    seg = audio[L:2 * L].copy()
    # How well the second pass repeats the first (reverb modulation is free-running, so not
    # exactly). The loop's last quarter second is then faded into the audio that really
    # preceded its start, so the wrap from the last sample to the first is continuous.
    n = RATE // 4
    seam = float(np.max(np.abs(audio[2 * L - n:2 * L] - audio[L - n:L])) / np.max(np.abs(seg)))
    w = np.linspace(0, 1, n)[:, None]
    seg[-n:] = (1 - w) * audio[2 * L - n:2 * L] + w * audio[L - n:L]
    return loop_reverb(seg, spec["seed"]), L, seam


def loop_reverb(dry, seed, wet=0.22, decay=0.28, predelay=0.018):
    """A plain room reverb applied by circular convolution, so the tail of the loop's end rings
    on into its start exactly as it does when the game loops the track. FluidSynth's own
    reverb modulates its delay lines with a free-running oscillator, which would make two
    passes of the loop differ; it is switched off for the rendering."""
    n = len(dry)
    length = int(2.0 * RATE)
    t = np.arange(length) / RATE
    rng = np.random.default_rng(seed)
    out = np.empty_like(dry)
    for ch in range(dry.shape[1]):
        ir = rng.standard_normal(length) * np.exp(-t / decay)
        ir[: int(predelay * RATE)] = 0
        spec = np.fft.rfft(ir)
        f = np.fft.rfftfreq(length, 1 / RATE)
        ir = np.fft.irfft(spec / (1 + (f / 5000) ** 2), length)  # warm: roll off the highs
        ir /= np.sqrt(np.sum(ir ** 2))
        wet_sig = np.fft.irfft(np.fft.rfft(dry[:, ch]) * np.fft.rfft(ir, n), n)
        out[:, ch] = dry[:, ch] + wet * wet_sig
    return out


def soft_limit(x, knee=0.7, ceiling=10 ** (-1.5 / 20)):
    """Memoryless, so the loop stays seamless: unchanged below the knee, never above the
    ceiling (-1.5 dBFS, headroom for the encoder's overshoot)."""
    a = np.abs(x)
    over = a > knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + (ceiling - knee) * np.tanh((a[over] - knee) / (ceiling - knee)))
    return y


def click_level(ogg, tmp):
    """The peak of the decoded file above 8 kHz against its whole peak: a click at a note's
    start stands out here (the deal's soft attacks keep it near 0.01)."""
    from scipy import signal
    dec = os.path.join(tmp, os.path.basename(ogg) + ".dec.wav")
    run(["sox", ogg, "-b", "16", dec])
    with wave.open(dec) as w:
        rate = w.getframerate()
        d = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(float)
    b, a = signal.butter(4, 8000 / (rate / 2), "high")
    return float(np.max(np.abs(signal.filtfilt(b, a, d)))) / max(float(np.max(np.abs(d))), 1.0)


def effects(tmp):
    rows = []
    for serial, (name, fn) in enumerate(EFFECTS.items(), start=100):
        x = finish_effect(fn(), loop=name == "RotarySound")
        wav = os.path.join(tmp, name + ".wav")
        write_wav16(wav, x)
        ogg = os.path.join(OUT, name + ".ogg")
        encode(wav, ogg, 5, serial)
        rows.append((name,) + sox_stats(ogg) + (click_level(ogg, tmp),))
    return rows


def main():
    if sys.argv[1:] == ["effects"]:
        # The effects alone; the tracks and their measurements stay as they are.
        os.makedirs(OUT, exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            write_effect_rows(effects(tmp))
        return
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(DOCS, exist_ok=True)
    rows_fx, rows_music = [], []
    with tempfile.TemporaryDirectory() as tmp:
        rows_fx = effects(tmp)
        for serial, spec in enumerate(TRACKS, start=200):
            seg, L, seam = render_track(spec, tmp)
            wav = os.path.join(tmp, spec["name"] + ".wav")
            gain = 1.0
            for _ in range(3):
                y = soft_limit(seg * gain)
                write_wav16(wav, y)
                i, _, _ = integrated_lufs(wav)
                gain *= 10 ** ((MUSIC_LUFS - i) / 20)
            y = soft_limit(seg * gain)
            write_wav16(wav, y)
            ogg = os.path.join(OUT, spec["name"] + ".ogg")
            encode(wav, ogg, 3, serial)
            i, lra, tp = integrated_lufs(ogg)
            pk, length, clipped = sox_stats(ogg)
            # Seam of the encoded file: the jump from its last sample to its first, against
            # the largest sample-to-sample step inside it.
            dec = os.path.join(tmp, spec["name"] + ".dec.wav")
            run(["sox", ogg, "-b", "16", dec])
            with wave.open(dec) as w:
                d = np.frombuffer(w.readframes(w.getnframes()), "<i2").reshape(-1, w.getnchannels()).astype(float)
            jump = float(np.max(np.abs(d[0] - d[-1])))
            typical = float(np.percentile(np.abs(np.diff(d, axis=0)), 99.9))
            rows_music.append((spec["name"], spec["title"], spec["bpm"], L / RATE, i, lra, tp, pk, clipped, seam, jump, typical))
    write_measurements(rows_fx, rows_music)


def effect_lines(rows_fx):
    lines = ["## Effects", "", "Above 8 kHz: the peak of the sound above 8 kHz against its whole peak; clicks at note starts",
             "stand out there (the deal's notes before their soft attacks: 0.063).", "",
             "| resource | length (s) | peak (dBFS) | clipped samples | above 8 kHz |", "|---|---|---|---|---|"]
    for name, pk, length, clipped, step in rows_fx:
        lines.append(f"| Sound/{name} | {length:.3f} | {pk:.2f} | {clipped} | {step:.3f} |")
    return lines


def write_effect_rows(rows_fx):
    path = os.path.join(DOCS, "measurements.md")
    text = open(path).read().split("\n")
    start = text.index("## Effects")
    end = text.index("## Background tracks")
    text[start:end] = effect_lines(rows_fx) + [""]
    with open(path, "w") as f:
        f.write("\n".join(text))


def write_measurements(rows_fx, rows_music):
    lines = ["# Sound measurements", "",
             "Written by tools/art/make_sounds.py from the encoded files under assets/Resources/Sound",
             "(sox `stats` for peak level, length and clipping; ffmpeg's `ebur128` filter for loudness).", "",
             ] + effect_lines(rows_fx) + ["", "## Background tracks", "",
              "Seam (render): largest difference, relative to the loop's peak, between the loop's last quarter",
              "second and the audio just before its start in the rendering; that quarter second is faded into",
              "the latter, so the wrap continues the music. Wrap jump: the step from the encoded file's last",
              "sample to its first against the 99.9th percentile of its sample-to-sample steps (16-bit units).", "",
              "| resource | title | tempo | length (s) | integrated (LUFS) | LRA (LU) | true peak (dBFS) | sample peak (dBFS) | clipped | seam (render) | wrap jump / typical step |",
              "|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows_music:
        name, title, bpm, length, i, lra, tp, pk, clipped, seam, jump, typical = r
        lines.append(f"| Sound/{name} | {title} | {bpm} | {length:.2f} | {i:.1f} | {lra:.1f} | {tp if tp is not None else 'n/a'} | {pk:.2f} | {clipped} | {seam:.2e} | {jump:.0f} / {typical:.0f} |")
    spread = max(r[4] for r in rows_music) - min(r[4] for r in rows_music)
    lines += ["", f"Spread of integrated loudness across the tracks: {spread:.1f} LU.", ""]
    with open(os.path.join(DOCS, "measurements.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
