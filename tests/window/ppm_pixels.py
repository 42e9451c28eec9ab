"""Reads a screenshot in binary PPM (what `grim -t ppm` writes) and compares it with a PNG snapshot
pixel for pixel, prints the average colour of a rectangle, or tells whether two screenshots hold
the same pixels in one."""
import sys

from xwd_pixels import read_png


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"unsupported ppm: {fields[0]!r}, maximum {fields[3]!r}")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def compare(ppm_path, png_path):
    """Exit status 0 when every pixel of the screenshot equals the snapshot's; else names the first."""
    width, height, pixels = read_ppm(ppm_path)
    png_width, png_height, channels, rows = read_png(png_path)
    if (width, height) != (png_width, png_height):
        raise SystemExit(f"the window shows {width} x {height} pixels, the snapshot has {png_width} x {png_height}")
    for y in range(height):
        shown = pixels[y * width * 3:(y + 1) * width * 3]
        expected = rows[y] if channels == 3 else bytes(b for i, b in enumerate(rows[y]) if i % 4 != 3)
        if shown != expected:
            x = next(i for i in range(0, width * 3, 3) if shown[i:i + 3] != expected[i:i + 3]) // 3
            differing = sum(1 for i in range(0, width * 3, 3) if shown[i:i + 3] != expected[i:i + 3])
            raise SystemExit(f"row {y} differs in {differing} pixels, first at {x}: {tuple(shown[3 * x:3 * x + 3])}"
                             f" shown, {tuple(expected[3 * x:3 * x + 3])} in the snapshot")


def average(path, x0, y0, x1, y1):
    width, _, pixels = read_ppm(path)
    total, count = [0, 0, 0], 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            for c in range(3):
                total[c] += pixels[(y * width + x) * 3 + c]
            count += 1
    return [t / max(count, 1) for t in total]


def same_rect(first_path, second_path, x0, y0, x1, y1):
    first, second = read_ppm(first_path), read_ppm(second_path)
    for y in range(y0, y1):
        a, b = (y * first[0] + x0) * 3, (y * second[0] + x0) * 3
        if first[2][a:a + (x1 - x0) * 3] != second[2][b:b + (x1 - x0) * 3]:
            return False
    return True


if __name__ == "__main__":
    if sys.argv[1] == "compare":
        compare(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "same":
        sys.exit(0 if same_rect(sys.argv[2], sys.argv[3], *map(int, sys.argv[4:8])) else 1)
    elif sys.argv[1] == "size":
        print(*read_ppm(sys.argv[2])[:2])
    else:
        print(" ".join(f"{v:.1f}" for v in average(sys.argv[1], *map(int, sys.argv[2:6]))))
