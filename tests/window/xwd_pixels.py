"""Reads a window dump (xwd, ZPixmap) and prints or compares the average colour of rectangles, or
compares the whole dump with a PNG snapshot pixel for pixel."""
import struct
import sys
import zlib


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


def read_png(path):
    """Width, height and rows of (r, g, b) bytes of an 8-bit RGB or RGBA PNG without interlacing."""
    data = open(path, "rb").read()
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"unsupported png: depth {depth}, colour type {colour}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, upper_left = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upper_left)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def compare(xwd_path, png_path):
    """Exit status 0 when every pixel of the dump equals the snapshot's; else names the first."""
    width, height, stride, pixels = read_xwd(xwd_path)
    png_width, png_height, channels, rows = read_png(png_path)
    if (width, height) != (png_width, png_height):
        raise SystemExit(f"the window is {width} x {height}, the snapshot {png_width} x {png_height}")
    differing = 0
    first = None
    for y in range(height):
        row = rows[y]
        for x in range(width):
            b, g, r = pixels[y * stride + 4 * x:y * stride + 4 * x + 3]
            expected = tuple(row[x * channels:x * channels + 3])
            if (r, g, b) != expected:
                differing += 1
                first = first or (x, y, (r, g, b), expected)
    if differing:
        raise SystemExit(f"{differing} pixels differ; first at {first[0]},{first[1]}: {first[2]} shown, {first[3]} in the snapshot")


def same_rect(first_path, second_path, x0, y0, x1, y1):
    """Whether two dumps hold the same pixels in a rectangle."""
    first, second = read_xwd(first_path), read_xwd(second_path)
    for y in range(y0, y1):
        a, b = first[2] * y, second[2] * y
        if first[3][a + 4 * x0:a + 4 * x1] != second[3][b + 4 * x0:b + 4 * x1]:
            return False
    return True


if __name__ == "__main__":
    if sys.argv[1] == "compare":
        compare(sys.argv[2], sys.argv[3])
        sys.exit(0)
    if sys.argv[1] == "same":
        sys.exit(0 if same_rect(sys.argv[2], sys.argv[3], *map(int, sys.argv[4:8])) else 1)
    image = read_xwd(sys.argv[1])
    if sys.argv[2] == "size":
        print(image[0], image[1])
    else:
        x0, y0, x1, y1 = map(int, sys.argv[2:6])
        print(" ".join(f"{v:.1f}" for v in average(image, x0, y0, x1, y1)))
