#!/usr/bin/env python3
"""Writes the interface pictures the reward buttons, the tutorial hand, the debug panel and the
economy use, under assets/textures/ui/: the advertisement and ticket looks of a reward button's
icon and the tutorial's pointing hand (white shapes, tinted where they are used), the debug
panel's two tab pictures (normal, selected), and the economy's coin, star, fuel can and plus sign.
Run it again after changing a shape; it replaces the files."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "textures", "ui")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..1, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(max(0, min(255, round(c * 255))) for c in pixel(x, y))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(inside, x, y, samples=4):
    """Antialiased coverage of a pixel by the shape `inside(px, py)`."""
    hits = 0
    for i in range(samples):
        for j in range(samples):
            if inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def rounded_rect(px, py, x0, y0, x1, y1, r):
    cx = min(max(px, x0 + r), x1 - r)
    cy = min(max(py, y0 + r), y1 - r)
    return x0 <= px <= x1 and y0 <= py <= y1 and (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def ad_icon(px, py):
    # A screen with a play triangle cut out of it.
    if not rounded_rect(px, py, 4, 12, 60, 52, 8):
        return False
    ax, ay, bx, by, cx, cy = 25, 21, 25, 43, 43, 32
    def side(x1, y1, x2, y2):
        return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)
    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    in_triangle = (d1 <= 0 and d2 <= 0 and d3 <= 0) or (d1 >= 0 and d2 >= 0 and d3 >= 0)
    return not in_triangle


def ticket_icon(px, py):
    # A ticket: a rounded strip with a notch on each side and a perforation across it.
    if not rounded_rect(px, py, 2, 14, 62, 50, 5):
        return False
    for nx in (2, 62):
        if (px - nx) ** 2 + (py - 32) ** 2 <= 7 ** 2:
            return False
    if 40.5 <= px <= 43.5 and int(py) % 6 < 3:
        return False
    return True


def hand_icon(px, py):
    # A pointing hand: a raised index finger (its tip at the top centre) over a rounded palm with
    # a thumb on the left; y runs down.
    finger = rounded_rect(px, py, 54, 4, 76, 74, 11)
    palm = rounded_rect(px, py, 36, 56, 104, 122, 20)
    thumb = rounded_rect(px, py, 20, 66, 48, 92, 12)
    knuckles = any(rounded_rect(px, py, x0, 44, x0 + 20, 80, 10) for x0 in (76, 92 - 4))
    return finger or palm or thumb or knuckles


def coin_icon(px, py):
    # A disc with a ring cut into it.
    d2 = (px - 32) ** 2 + (py - 32) ** 2
    return d2 <= 29 ** 2 and not (21 ** 2 <= d2 <= 24 ** 2)


def star_icon(px, py):
    # A five-pointed star, point up.
    import math
    cx, cy, outer, inner = 32, 34, 30, 12.5
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def fuel_icon(px, py):
    # A fuel can: a body with a cut corner and a spout, and a drop cut out of it.
    body = rounded_rect(px, py, 12, 14, 52, 60, 5) and not (px - 12) + (py - 14) < 14
    spout = 36 <= px <= 48 and 4 <= py <= 14
    drop = (px - 32) ** 2 + (py - 42) ** 2 <= 7 ** 2 or (abs(px - 32) < 0.6 * (py - 26) and 26 <= py <= 38)
    return (body or spout) and not drop


def plus_icon(px, py):
    return (26 <= px <= 38 and 10 <= py <= 54) or (10 <= px <= 54 and 26 <= py <= 38)


def shape_png(name, inside, size=64):
    write_png(os.path.join(OUT, name), size, size, lambda x, y: (1, 1, 1, coverage(inside, x, y)))


def tab_png(name, colour, size=16):
    write_png(os.path.join(OUT, name), size, size, lambda x, y: colour)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    shape_png("RewardAd.png", ad_icon)
    shape_png("Ticket.png", ticket_icon)
    shape_png("Hand.png", hand_icon, size=128)
    shape_png("Coin.png", coin_icon)
    shape_png("Star.png", star_icon)
    shape_png("Fuel.png", fuel_icon)
    shape_png("Plus.png", plus_icon)
    tab_png("TabNormal.png", (0.26, 0.29, 0.34, 1))
    tab_png("TabSelected.png", (0.2, 0.52, 0.95, 1))
    print("wrote", ", ".join(sorted(os.listdir(OUT))))
