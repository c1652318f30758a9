#!/usr/bin/env python3
"""Converts the program's TGA pictures (uncompressed or run-length encoded, 24 or 32 bits) to
PNG, so they can be looked at anywhere: tga2png.py IN.tga OUT.png."""
import struct
import sys
import zlib


def read_tga(path, over_black=False):
    data = open(path, "rb").read()
    id_len, _cmap, kind = data[0], data[1], data[2]
    width, height, bpp, desc = struct.unpack_from("<HHBB", data, 12)
    if kind not in (2, 10) or bpp not in (24, 32):
        raise SystemExit(f"{path}: unsupported TGA (type {kind}, {bpp} bits)")
    step = bpp // 8
    pos = 18 + id_len
    count = width * height
    pixels = bytearray()
    if kind == 2:
        pixels = data[pos:pos + count * step]
    else:
        while len(pixels) < count * step:
            head = data[pos]
            pos += 1
            n = (head & 0x7F) + 1
            if head & 0x80:
                pixels += data[pos:pos + step] * n
                pos += step
            else:
                pixels += data[pos:pos + n * step]
                pos += n * step
    rows = [pixels[y * width * step:(y + 1) * width * step] for y in range(height)]
    if not desc & 0x20:  # bottom-up
        rows.reverse()
    out = []
    for row in rows:
        line = bytearray(b"\0")
        for x in range(width):
            b, g, r = row[x * step], row[x * step + 1], row[x * step + 2]
            if over_black and step == 4:
                a = row[x * step + 3]
                r, g, b = r * a // 255, g * a // 255, b * a // 255
            line += bytes((r, g, b))
        out.append(bytes(line))
    return width, height, b"".join(out)


def write_png(path, width, height, raw):
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


if __name__ == "__main__":
    w, h, raw = read_tga(sys.argv[1])
    write_png(sys.argv[2], w, h, raw)
