"""Prints the colours of a PNG snapshot at the points asked, one "X,Y RRGGBB" line each:
png_pixels.py FILE.png X,Y... (8-bit RGB or RGBA, not interlaced, as the headless screen writes)."""
import os
import sys

# The real-window tests' reader of the headless screen's PNG snapshots.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from xwd_pixels import read_png  # noqa: E402


def main():
    if open(sys.argv[1], "rb").read(8) != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{sys.argv[1]}: not a PNG file")
    width, height, bpp, rows = read_png(sys.argv[1])
    for point in sys.argv[2:]:
        x, y = (int(v) for v in point.split(","))
        if not (0 <= x < width and 0 <= y < height):
            sys.exit(f"{point}: outside the {width} x {height} picture")
        r, g, b = rows[y][x * bpp:x * bpp + 3]
        print(f"{x},{y} {r:02X}{g:02X}{b:02X}")


main()
