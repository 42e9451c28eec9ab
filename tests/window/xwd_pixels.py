"""Reads a window dump (xwd, ZPixmap) and prints or compares the average colour of rectangles."""
import struct
import sys


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = header[:6]
    bits_per_pixel, bytes_per_line = header[11], header[12]
    ncolors = header[19]
    if bits_per_pixel != 32:
        raise SystemExit(f"unsupported xwd: {bits_per_pixel} bits per pixel")
    offset = header_size + ncolors * 12
    return width, height, bytes_per_line, data[offset:]


def average(image, x0, y0, x1, y1):
    width, height, stride, pixels = image
    total = [0, 0, 0]
    count = 0
    for y in range(max(0, y0), min(height, y1)):
        row = y * stride
        for x in range(max(0, x0), min(width, x1)):
            b, g, r = pixels[row + 4 * x], pixels[row + 4 * x + 1], pixels[row + 4 * x + 2]
            total[0] += r
            total[1] += g
            total[2] += b
            count += 1
    return [t / max(count, 1) for t in total]


if __name__ == "__main__":
    image = read_xwd(sys.argv[1])
    if sys.argv[2] == "size":
        print(image[0], image[1])
    else:
        x0, y0, x1, y1 = map(int, sys.argv[2:6])
        print(" ".join(f"{v:.1f}" for v in average(image, x0, y0, x1, y1)))
