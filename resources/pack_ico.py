#!/usr/bin/env python3
"""Packs palette images into a Windows .ico file, one BMP-style image per entry.

Usage: pack_ico.py OUT.ico (SIZE COLOURS RGB.raw ALPHA.raw)...
Each RGB.raw holds SIZE x SIZE pixels of 8-bit R, G, B with at most COLOURS - 1 distinct
colours, rows top to bottom; each ALPHA.raw SIZE x SIZE bytes, 0 where the pixel is
transparent. COLOURS is 16 (4 bits a pixel) or 256 (8 bits a pixel).
"""
import struct
import sys

BITS = {16: 4, 256: 8}


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def dib(size, colours, rgb, alpha):
    bits = BITS[colours]
    pixels = [tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3)]
    opaque = [alpha[i] != 0 for i in range(size * size)]
    # Transparent pixels are black under a set mask bit, so the screen shows through.
    palette = [(0, 0, 0)]
    index = {(0, 0, 0): 0}
    for pixel, shown in zip(pixels, opaque):
        if shown and pixel not in index:
            index[pixel] = len(palette)
            palette.append(pixel)
    if len(palette) > colours:
        sys.exit(f"{size}x{size}: {len(palette)} colours do not fit a palette of {colours}")
    palette += [(0, 0, 0)] * (colours - len(palette))

    colour_rows = []
    mask_rows = []
    for y in reversed(range(size)):  # a DIB stores its bottom row first
        indices = [index[pixels[y * size + x]] if opaque[y * size + x] else 0
                   for x in range(size)]
        row = bytearray(row_bytes(size, bits))
        for x, value in enumerate(indices):
            if bits == 8:
                row[x] = value
            else:
                row[x // 2] |= value << (4 if x % 2 == 0 else 0)
        colour_rows.append(bytes(row))
        mask = bytearray(row_bytes(size, 1))
        for x in range(size):
            if not opaque[y * size + x]:
                mask[x // 8] |= 0x80 >> (x % 8)
        mask_rows.append(bytes(mask))
    image = b"".join(colour_rows) + b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, len(image), 0, 0,
                         colours, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return bits, header + table + image


def main(argv):
    out, args = argv[1], argv[2:]
    if not args or len(args) % 4:
        sys.exit(__doc__)
    entries = []
    for i in range(0, len(args), 4):
        size, colours = int(args[i]), int(args[i + 1])
        with open(args[i + 2], "rb") as f:
            rgb = f.read()
        with open(args[i + 3], "rb") as f:
            alpha = f.read()
        if len(rgb) != size * size * 3 or len(alpha) != size * size:
            sys.exit(f"{args[i + 2]}: not {size}x{size}")
        entries.append((size, colours) + dib(size, colours, rgb, alpha))

    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    for size, colours, bits, data in entries:
        directory += struct.pack("<BBBBHHII", size, size, colours % 256, 0, 1, bits, len(data),
                                 offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(directory + b"".join(data for *_, data in entries))


if __name__ == "__main__":
    main(sys.argv)
