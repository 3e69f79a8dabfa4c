#!/usr/bin/env python3
"""Writes the sounds a component makes when it is operated by hand in a running circuit, as
small PCM WAV files (mono, 16 bit, 22,050 Hz): a short dry click for switches and a hiss that
dies away for valves. Both are made here from a few numbers, so the program ships no recorded
sound.

usage: make_sounds.py OUTPUT_FOLDER
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def click():
    """Two damped knocks 25 ms apart: a contact closing and its bounce."""
    samples = []
    for i in range(int(RATE * 0.06)):
        t = i / RATE
        knock = math.exp(-t * 300) * math.sin(2 * math.pi * 2200 * t)
        bounce = 0.0
        if t > 0.025:
            u = t - 0.025
            bounce = 0.4 * math.exp(-u * 400) * math.sin(2 * math.pi * 2600 * u)
        samples.append(knock + bounce)
    return samples


def hiss():
    """Air let out: noise that falls away over a quarter of a second (a fixed seed, so every
    build writes the same bytes)."""
    noise = random.Random(5)
    samples = []
    for i in range(int(RATE * 0.25)):
        t = i / RATE
        samples.append(0.6 * math.exp(-t * 14) * (noise.random() * 2 - 1))
    return samples


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000))
                                 for s in samples))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "switch.wav"), click())
    write(os.path.join(folder, "valve.wav"), hiss())


if __name__ == "__main__":
    main()
