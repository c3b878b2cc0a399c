#!/usr/bin/env python3
"""Draws the toolbar icons (16 and 26 pixels) of the four commands as PNG
files: a quote board, a history table, a history column and candlesticks."""

import pathlib
import struct
import sys
import zlib

BLUE, RED, GREEN, GREY, WHITE = (30, 90, 170), (200, 40, 40), (20, 140, 60), (90, 90, 90), (255, 255, 255)


def png(size, pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def draw(command, size):
    clear = (0, 0, 0, 0)
    grid = [[clear] * size for _ in range(size)]
    def rect(x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(size, y1)):
            for x in range(max(0, x0), min(size, x1)):
                grid[y][x] = color + (255,)
    u = size / 16.0
    def s(v):
        return int(round(v * u))
    rect(s(1), s(1), s(15), s(15), WHITE)
    rect(s(1), s(1), s(15), s(2), GREY); rect(s(1), s(14), s(15), s(15), GREY)
    rect(s(1), s(1), s(2), s(15), GREY); rect(s(14), s(1), s(15), s(15), GREY)
    if command == "QuoteWizard":
        for i, h in enumerate((4, 7, 5, 9)):
            rect(s(3 + 3 * i), s(13 - h), s(5 + 3 * i), s(13), BLUE)
    elif command in ("HistoryWizard", "HistHelper"):
        rows = 4 if command == "HistoryWizard" else 3
        for r in range(rows):
            rect(s(3), s(3 + 3 * r), s(13), s(4 + 3 * r), BLUE)
        if command == "HistHelper":
            rect(s(3), s(12), s(9), s(13), GREEN)
    else:
        for i, (top, bottom, color) in enumerate(((4, 10, RED), (6, 12, GREEN), (3, 8, RED))):
            x = s(3 + 4 * i)
            rect(x + s(1), s(top - 1), x + s(1) + max(1, s(0.5)), s(bottom + 1), GREY)
            rect(x, s(top), x + s(3), s(bottom), color)
    return grid


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for command in ("QuoteWizard", "HistoryWizard", "HistHelper", "KHelper"):
        for size in (16, 26):
            (out / f"{command}_{size}.png").write_bytes(png(size, draw(command, size)))


if __name__ == "__main__":
    main()
