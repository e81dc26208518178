"""A small Standard MIDI File writer (format 1), enough for the generated music."""

from __future__ import annotations

import struct

PPQ = 480


def _vlq(n: int) -> bytes:
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self):
        self.events: list[tuple[int, int, bytes]] = []  # (tick, order, data)

    def add(self, tick: int, data: bytes, order: int = 1):
        self.events.append((tick, order, data))

    def note(self, ch, tick, dur, pitch, vel):
        # Note-offs sort before note-ons at the same tick, so repeated notes re-strike cleanly.
        self.add(tick, bytes([0x90 | ch, pitch, vel]), 1)
        self.add(tick + dur, bytes([0x80 | ch, pitch, 0]), 0)

    def program(self, ch, tick, prog):
        self.add(tick, bytes([0xC0 | ch, prog]), 0)

    def control(self, ch, tick, cc, value):
        self.add(tick, bytes([0xB0 | ch, cc, value]), 0)

    def tempo(self, tick, bpm):
        us = round(60_000_000 / bpm)
        self.add(tick, b"\xff\x51\x03" + us.to_bytes(3, "big"), 0)

    def encode(self) -> bytes:
        body = b""
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += _vlq(tick - last) + data
            last = tick
        body += _vlq(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + body


def write(path: str, tracks: list[Track]):
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ))
        for t in tracks:
            f.write(t.encode())
