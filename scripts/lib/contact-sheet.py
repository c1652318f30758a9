#!/usr/bin/env python3
"""Lays the program's TGA pictures out as one PNG contact sheet, two to a row, each cut to the
box LEFT,TOP,RIGHT,BOTTOM where given and scaled by a whole divisor, so that a change to the
game's looks can be compared with the sheet kept under docs/:
    contact-sheet.py [--over-black] OUT.png DIVISOR PICTURE.tga[@LEFT,TOP,RIGHT,BOTTOM] ...
--over-black shows 32-bit pictures as the screen showed them: their colours (which the program
writes at full strength) weighed by their mask over black; without it the colours alone."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
tga2png = __import__("tga2png")


def load(argument, divisor, over_black=False):
    path, _, box = argument.partition("@")
    width, height, raw = tga2png.read_tga(path, over_black)
    stride = width * 3 + 1
    left, top, right, bottom = (int(v) for v in box.split(",")) if box else (0, 0, width, height)
    rows = []
    for y in range(top, bottom, divisor):
        line = raw[y * stride + 1:(y + 1) * stride]
        rows.append(b"".join(line[x * 3:x * 3 + 3] for x in range(left, right, divisor)))
    return rows


def main():
    args = sys.argv[1:]
    over_black = bool(args) and args[0] == "--over-black"
    if over_black:
        args = args[1:]
    out, divisor = args[0], int(args[1])
    pictures = [load(a, divisor, over_black) for a in args[2:]]
    gap = 4
    cell_w = max(len(p[0]) // 3 for p in pictures)
    cell_h = max(len(p) for p in pictures)
    columns = 2
    rows = (len(pictures) + columns - 1) // columns
    width, height = columns * cell_w + (columns + 1) * gap, rows * cell_h + (rows + 1) * gap
    grey = bytes((64, 64, 64))
    canvas = [bytearray(grey * width) for _ in range(height)]
    for i, picture in enumerate(pictures):
        x0 = gap + (i % columns) * (cell_w + gap)
        y0 = gap + (i // columns) * (cell_h + gap)
        for dy, line in enumerate(picture):
            canvas[y0 + dy][x0 * 3:x0 * 3 + len(line)] = line
    tga2png.write_png(out, width, height, b"".join(b"\0" + bytes(line) for line in canvas))


if __name__ == "__main__":
    main()
