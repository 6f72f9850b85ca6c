#!/usr/bin/env python3
"""Writes the central event sounds under assets/sounds/: the win jingle, the merge pop, the
purchase coin, the map unlock chime and the level-end star sparkle (16-bit mono, 44.1 kHz).
Run it again after changing a sound; it replaces the files."""
import math
import os
import struct
import wave

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sounds")
RATE = 44100


def tone(freq, seconds, volume=0.5, decay=6.0, sweep=0.0):
    """A sine with a fast attack and an exponential decay; `sweep` glides the pitch per second."""
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + sweep * t)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t * 200) * math.exp(-decay * t)
        out.append(volume * env * (math.sin(phase) + 0.25 * math.sin(2 * phase)))
    return out


def sequence(notes):
    """Notes as (start seconds, samples), mixed."""
    end = max(int(start * RATE) + len(s) for start, s in notes)
    mix = [0.0] * end
    for start, s in notes:
        o = int(start * RATE)
        for i, v in enumerate(s):
            mix[o + i] += v
    return mix


def write(name, samples):
    peak = max(1e-6, max(abs(v) for v in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(v * scale * 32767)) for v in samples))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("win.wav", sequence([(0.0, tone(523, 0.3)), (0.12, tone(659, 0.3)), (0.24, tone(784, 0.3)),
                               (0.36, tone(1047, 0.7, decay=3.0))]))
    write("merge.wav", tone(420, 0.22, decay=14.0, sweep=2.5))
    write("buy.wav", sequence([(0.0, tone(988, 0.12, decay=18.0)), (0.07, tone(1319, 0.35, decay=8.0))]))
    write("unlock.wav", sequence([(0.0, tone(784, 0.5, decay=5.0)), (0.1, tone(1175, 0.6, decay=4.0))]))
    write("star.wav", sequence([(0.0, tone(1568, 0.25, decay=10.0)), (0.05, tone(2093, 0.3, decay=9.0))]))
    print("wrote win, merge, buy, unlock and star")
