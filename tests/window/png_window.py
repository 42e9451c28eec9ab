"""Finds a program's window in a compositor's PNG screenshot by its headless snapshot, which the
window's client area shows pixel for pixel, and writes the shot as binary PPM for ppm_pixels.py
to read the rest of it from (decoding a PNG here takes seconds, reading a PPM does not).
  png_window.py locate SHOT.png SNAPSHOT.png SHOT.ppm   -> "x y" of the snapshot's top left in the shot
"""
import sys

from xwd_pixels import read_png


def rgb_rows(path):
    width, height, channels, rows = read_png(path)
    if channels == 4:
        rows = [bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in rows]
    return width, height, rows


def locate(shot_path, snapshot_path, ppm_path):
    """Exit status 1 when the whole snapshot appears nowhere in the shot."""
    width, height, shot = rgb_rows(shot_path)
    with open(ppm_path, "wb") as ppm:
        ppm.write(b"P6\n%d %d\n255\n" % (width, height) + b"".join(bytes(row) for row in shot))
    snap_width, snap_height, snapshot = rgb_rows(snapshot_path)
    first = bytes(snapshot[0])
    for y in range(height - snap_height + 1):
        x = bytes(shot[y]).find(first)
        while x >= 0:
            if x % 3 == 0 and all(bytes(shot[y + r][x:x + 3 * snap_width]) == bytes(snapshot[r])
                                  for r in range(snap_height)):
                print(x // 3, y)
                return
            x = bytes(shot[y]).find(first, x + 1)
    raise SystemExit(f"no {snap_width} x {snap_height} region of {shot_path} equals {snapshot_path}")


if __name__ == "__main__":
    if sys.argv[1] != "locate":
        raise SystemExit(f"unknown command {sys.argv[1]!r}")
    locate(sys.argv[2], sys.argv[3], sys.argv[4])
