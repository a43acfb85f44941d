#!/usr/bin/env python3
"""Draws a top view of every course file into one PNG (default: courses-preview.png in
the current folder), to look the courses over after regenerating them.

Water lane: light blue; path nodes: white; finish line: black; spawn points: magenta;
checkpoints: yellow; ramps: orange; rails: purple; jump pads: cyan; nitro zones: blue;
brake zones: red; crates: brown; buoys: red/green/yellow; islands: sand; rocks: grey.
"""
import json
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_courses import OUT_DIR, Route  # noqa: E402

PANEL = 420
COLS, ROWS = 4, 3


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = bytearray(bytes(bg) * (w * h))

    def dot(self, x, y, r, c):
        for yy in range(int(y - r), int(y + r) + 1):
            for xx in range(int(x - r), int(x + r) + 1):
                if 0 <= xx < self.w and 0 <= yy < self.h and (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                    i = (yy * self.w + xx) * 3
                    self.px[i:i + 3] = bytes(c)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(t, d):
            return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def xyz(p):
    return (p["x"], p.get("y", 0.0), p["z"])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "courses-preview.png"
    canvas = Canvas(PANEL * COLS, PANEL * ROWS, (24, 60, 96))
    for level in range(1, 13):
        with open(os.path.join(OUT_DIR, f"level{level:02d}.json"), encoding="utf-8") as f:
            c = json.load(f)
        route = Route([xyz(p) for p in c["path"]])
        ox, oy = ((level - 1) % COLS) * PANEL, ((level - 1) // COLS) * PANEL
        extent = 1900.0
        scale = PANEL / extent

        def to_px(p):
            return ox + PANEL / 2 + p[0] * scale, oy + PANEL / 2 - p[2] * scale

        half = c["laneWidth"] / 2 * scale
        d = 0.0
        while d < route.length:
            x, y = to_px(route.position(d))
            canvas.dot(x, y, half, (120, 180, 220))
            d += 4.0
        for s in c["scenery"]:
            x, y = to_px(xyz(s["position"]))
            canvas.dot(x, y, max(1.0, s["radius"] * scale),
                       (222, 200, 140) if s["kind"] == "island" else (130, 130, 130))
        for p in c["path"]:
            canvas.dot(*to_px(xyz(p)), 1.2, (255, 255, 255))
        for b in c["buoys"]:
            col = {"red": (230, 40, 40), "green": (40, 200, 60)}.get(b["kind"], (250, 230, 40))
            canvas.dot(*to_px(xyz(b["position"])), 1.0, col)
        for key, col, r in (("brakeZones", (220, 30, 30), 3), ("nitroZones", (40, 80, 255), 3),
                            ("jumpPads", (0, 240, 240), 3), ("ramps", (255, 140, 0), 3),
                            ("checkpoints", (255, 240, 0), 3), ("crates", (140, 80, 30), 1.5),
                            ("spawnPoints", (255, 0, 255), 1.5)):
            for item in c[key]:
                canvas.dot(*to_px(xyz(item["position"])), r, col)
        for rail in c["rails"]:
            for p in rail["points"]:
                canvas.dot(*to_px(xyz(p)), 1.5, (160, 60, 220))
        f = c["finishLine"]
        fx, fy = to_px(xyz(f["position"]))
        yaw = math.radians(f["yaw"])
        for k in range(-10, 11):
            t = k / 10 * f["width"] / 2 * scale
            canvas.dot(fx + math.cos(yaw) * t, fy + math.sin(yaw) * t, 1.0, (0, 0, 0))
    canvas.save(out)
    print(out)


if __name__ == "__main__":
    main()
