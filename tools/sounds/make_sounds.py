#!/usr/bin/env python3
"""Synthesizes the game's sounds and music into assets/Sounds/ as 16-bit mono WAV.

Every file is made here from sine and noise generators, so the output is the
same on every run (a fixed seed) and nothing comes from outside.
Usage: python3 tools/sounds/make_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(i, n, attack, release):
    t = i / RATE
    left = (n - i) / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, left / release) if release > 0 else 1.0
    return a * r


def sweep(seconds, f0, f1, volume):
    """A blip whose pitch glides from f0 to f1, with a soft click on top."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    rng = random.Random(7)
    for i in range(n):
        k = i / n
        f = f0 * (f1 / f0) ** k
        phase += 2 * math.pi * f / RATE
        tone = math.sin(phase) + 0.3 * math.sin(2 * phase)
        click = rng.uniform(-1, 1) * max(0.0, 1 - i / (0.004 * RATE))
        out.append(volume * envelope(i, n, 0.002, seconds * 0.6) * (0.8 * tone + 0.4 * click))
    return out


def note_freq(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music(bars=8, bpm=96):
    """A calm loop: a pad of four chords, a bass line and a plucked melody."""
    beat = 60.0 / bpm
    n = int(bars * 4 * beat * RATE)
    out = [0.0] * n
    # Chords as semitones from A4: Am, F, C, G (two bars each).
    chords = [[-12, -9, -5], [-16, -12, -9], [-21, -17, -14], [-14, -10, -7]]
    melody = [0, 3, 7, 5, 3, 0, -2, 0, -4, 0, 3, 2, 0, -2, -5, -2,
              -9, -5, -2, 0, -2, -5, -9, -7, -7, -5, -2, 2, 0, -2, -5, -2]

    def add(start, seconds, freq, volume, attack, release, harmonics):
        s = int(start * RATE)
        m = min(int(seconds * RATE), n - s)
        for i in range(m):
            t = i / RATE
            v = sum(w * math.sin(2 * math.pi * freq * h * t) for h, w in harmonics)
            out[s + i] += volume * envelope(i, m, attack, release) * v

    for bar in range(bars):
        chord = chords[(bar // 2) % len(chords)]
        start = bar * 4 * beat
        for tone in chord:
            add(start, 4 * beat, note_freq(tone), 0.07, 0.3, 0.6, [(1, 1.0), (2, 0.25)])
        add(start, 2 * beat, note_freq(chord[0] - 12), 0.16, 0.01, 0.4, [(1, 1.0), (2, 0.4)])
        add(start + 2 * beat, 2 * beat, note_freq(chord[0] - 12 + 7), 0.13, 0.01, 0.4, [(1, 1.0), (2, 0.4)])
    for i, step in enumerate(melody[: bars * 4]):
        add(i * beat, beat * 0.9, note_freq(step + 3), 0.12, 0.005, beat * 0.7, [(1, 1.0), (2, 0.3), (3, 0.1)])
    return out


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sounds")
    folder = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(folder, exist_ok=True)
    sounds = {
        "Click_Open": sweep(0.09, 660.0, 1320.0, 0.6),
        "Click_Close": sweep(0.09, 990.0, 495.0, 0.6),
        "Main": music(),
    }
    for name, samples in sounds.items():
        path = os.path.join(folder, name + ".wav")
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
