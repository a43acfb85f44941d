#!/usr/bin/env python3
"""Generates the twelve water courses, assets/courses/level01.json ... level12.json.

Run from anywhere:  python3 assets/courses/tools/make_courses.py [--check]
With --check nothing is written; the script fails when a committed file differs
from what it would write.

Each course is a smooth closed loop: a polar curve r(t) = 1 + sum a_k cos(k t + p_k),
stretched and turned, searched (deterministically, one seed per level) until its
tightest bend and its narrowest waist are generous enough for boats doing
200-400 km/h, then scaled so the lap through its path nodes has the level's length.
Everything on the course (grid, line, checkpoints, ramps, zones, buoys) is placed
on the same Catmull-Rom route the race code evaluates, so "on the racing line"
means on the curve the boats follow.
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.dirname(HERE)
FORMAT = 1
LEVELS = 12
WATER_LEVEL = 0.0

NAMES = [
    "Harbour Loop", "Coral Bay", "Mangrove Run", "Lighthouse Point", "Sandbar Sprint",
    "Twin Isles", "Kelp Forest", "Sunset Lagoon", "Reef Gauntlet", "Stormwater Channel",
    "Volcano Ring", "Grand Archipelago",
]

# zenith, horizon, fog colour, fog start, fog end
SKIES = [
    ((0.29, 0.56, 0.89), (0.72, 0.86, 0.97), (0.78, 0.88, 0.96), 250, 1400),
    ((0.20, 0.52, 0.90), (0.66, 0.85, 0.98), (0.74, 0.88, 0.97), 260, 1500),
    ((0.32, 0.50, 0.62), (0.70, 0.80, 0.74), (0.66, 0.76, 0.70), 180, 1100),
    ((0.18, 0.38, 0.72), (0.86, 0.78, 0.62), (0.85, 0.80, 0.70), 240, 1500),
    ((0.24, 0.60, 0.94), (0.80, 0.92, 0.99), (0.84, 0.93, 0.99), 300, 1800),
    ((0.36, 0.46, 0.70), (0.90, 0.72, 0.60), (0.88, 0.74, 0.64), 220, 1500),
    ((0.16, 0.40, 0.52), (0.56, 0.74, 0.72), (0.52, 0.68, 0.68), 160, 1000),
    ((0.42, 0.26, 0.52), (0.98, 0.60, 0.36), (0.94, 0.62, 0.44), 200, 1400),
    ((0.10, 0.44, 0.80), (0.60, 0.86, 0.94), (0.62, 0.84, 0.92), 280, 1700),
    ((0.26, 0.30, 0.36), (0.54, 0.58, 0.62), (0.50, 0.54, 0.58), 120, 900),
    ((0.30, 0.18, 0.20), (0.80, 0.44, 0.30), (0.70, 0.46, 0.38), 180, 1200),
    ((0.22, 0.48, 0.86), (0.76, 0.88, 0.98), (0.80, 0.90, 0.98), 320, 2000),
]

STUNT_TAGS = ["inAir", "RightinAir", "LeftinAir", "inAirShort", "SideFlip"]


def lap_target(level):
    """Lap length in metres: 1.22 km for level 1 growing evenly to 3.0 km for level 12."""
    return 1220.0 + (level - 1) * (3000.0 - 1220.0) / (LEVELS - 1)


# Checkpoint races. The race gives 10 s to reach the first checkpoint, so it
# sits just after the line; each checkpoint then gives the time to reach the
# next one at CHECKPOINT_PACE, plus CHECKPOINT_SLACK. The pace is the slowest
# boat's (boat 1, 200 km/h at best) average over a lap under its AI driver,
# bends, ramps and knocks included, with room to spare, so that every boat
# and every player can finish: the race is won on places, not lost on time.
# The gates reach CHECKPOINT_OVERHANG beyond each edge of the lane, so that a
# boat carried wide out of a bend or off a ramp still passes through them.
FIRST_CHECKPOINT = 80.0   # m along the lap after the line
CHECKPOINT_PACE = 24.0    # m/s
CHECKPOINT_SLACK = 3.0    # s
CHECKPOINT_OVERHANG = 30.0  # m
# How far a boat flies off a ramp's lip and off a jump pad: no ramp or rail
# starts where it comes down.
RAMP_FLIGHT = 100.0  # m
PAD_FLIGHT = 100.0   # m


def checkpoint_time(distance):
    """Seconds a checkpoint gives to cover `distance` metres to the next one."""
    return round(distance / CHECKPOINT_PACE + CHECKPOINT_SLACK, 1)


def lane_width(level):
    return round(62.0 - 1.2 * level, 1)


def min_radius(level):
    return 65.0 + 2.5 * level


# ---------------------------------------------------------------------------
# Geometry helpers


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dist(a, b):
    return math.sqrt((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2)


def norm(a):
    m = math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2)
    return (0.0, 0.0, 0.0) if m == 0 else (a[0] / m, a[1] / m, a[2] / m)


def yaw_of(d):
    """Yaw in degrees, clockwise seen from above, 0 along +Z, in [0, 360)."""
    y = math.degrees(math.atan2(d[0], d[2])) % 360.0
    y = round(y, 2)
    return 0.0 if y >= 360.0 else y


def right_of(d):
    return norm((d[2], 0.0, -d[0]))


class Route:
    """The closed Catmull-Rom route through the path nodes, evaluated as the game does."""

    def __init__(self, nodes):
        self.nodes = nodes
        n = len(nodes)
        self.points = [nodes[i % n] for i in range(n + 1)]
        self.distances = []
        acc = 0.0
        for i in range(n + 1):
            self.distances.append(acc)
            acc += dist(nodes[i % n], nodes[(i + 1) % n])
        self.length = self.distances[-1]

    def position(self, d):
        n = len(self.nodes)
        d = math.fmod(d, self.length)
        if d < 0:
            d += self.length
        point = 0
        while self.distances[point] < d:
            point += 1
        p1n = (point - 1 + n) % n
        p2n = point
        a, b = self.distances[p1n], self.distances[p2n]
        i = 0.0 if a == b else min(1.0, max(0.0, (d - a) / (b - a)))
        p0n = (point - 2 + n) % n
        p3n = (point + 1) % n
        p2n = p2n % n
        P0, P1, P2, P3 = (self.points[k] for k in (p0n, p1n, p2n, p3n))
        out = []
        for c in range(3):
            p0, p1, p2, p3 = P0[c], P1[c], P2[c], P3[c]
            out.append(0.5 * (2 * p1 + (-p0 + p2) * i + (2 * p0 - 5 * p1 + 4 * p2 - p3) * i * i
                              + (-p0 + 3 * p1 - 3 * p2 + p3) * i * i * i))
        return tuple(out)

    def direction(self, d):
        return norm(sub(self.position(d + 0.1), self.position(d)))

    def radius_at(self, d, span=6.0):
        """Radius of the bend at d, from the turn of the direction over +-span metres."""
        a = self.direction(d - span)
        b = self.direction(d + span)
        dot = max(-1.0, min(1.0, a[0] * b[0] + a[2] * b[2]))
        angle = math.acos(dot)
        return float("inf") if angle < 1e-9 else (2 * span) / angle


# ---------------------------------------------------------------------------
# Course shape


def polar_curve(params, samples):
    harmonics, stretch, turn = params
    pts = []
    for s in range(samples):
        t = 2 * math.pi * s / samples
        r = 1.0 + sum(a * math.cos(k * t + p) for k, a, p in harmonics)
        x, z = r * math.cos(t) * stretch, r * math.sin(t) / stretch
        c, si = math.cos(turn), math.sin(turn)
        pts.append((x * c - z * si, 0.0, x * si + z * c))
    return pts


def resample(closed, count):
    """Points evenly spaced by arc length along a closed polyline."""
    seg = [dist(closed[i], closed[(i + 1) % len(closed)]) for i in range(len(closed))]
    total = sum(seg)
    out, k, acc = [], 0, 0.0
    for j in range(count):
        target = total * j / count
        while acc + seg[k] < target:
            acc += seg[k]
            k += 1
        f = (target - acc) / seg[k] if seg[k] > 0 else 0.0
        a, b = closed[k], closed[(k + 1) % len(closed)]
        out.append(add(a, mul(sub(b, a), f)))
    return out


def shape_ok(route, level, width):
    step = 4.0
    ds = [k * step for k in range(int(route.length / step))]
    tightest = min(route.radius_at(d) for d in ds)
    if tightest < min_radius(level):
        return False, tightest
    # The waist: parts of the loop far apart along the route must stay far apart
    # on the water, so lanes, buoys and islands never overlap.
    coarse = [route.position(k * 12.0) for k in range(int(route.length / 12.0))]
    n = len(coarse)
    far = int(320.0 / 12.0)
    clearance = 2.0 * width + 60.0
    for a in range(n):
        for b in range(a + far, n):
            if (n - (b - a)) < far:
                continue
            if dist(coarse[a], coarse[b]) < clearance:
                return False, tightest
    return True, tightest


def make_shape(level, width):
    rng = random.Random(1000 + level * 7919)
    target = lap_target(level)
    node_count = max(24, round(target / 40.0))
    for _ in range(4000):
        harmonics = [(2, rng.uniform(0.0, 0.32), rng.uniform(0, 2 * math.pi)),
                     (3, rng.uniform(0.0, 0.16 if level > 1 else 0.05), rng.uniform(0, 2 * math.pi))]
        if level >= 4:
            harmonics.append((4, rng.uniform(0.0, 0.07), rng.uniform(0, 2 * math.pi)))
        if level >= 8:
            harmonics.append((5, rng.uniform(0.0, 0.035), rng.uniform(0, 2 * math.pi)))
        stretch = rng.uniform(1.0, 1.25 + 0.03 * level)
        turn = rng.uniform(0, 2 * math.pi)
        dense = polar_curve((harmonics, stretch, turn), 2000)
        if any(math.hypot(p[0], p[2]) < 0.2 for p in dense):
            continue
        nodes = resample(dense, node_count)
        if level % 2 == 0:
            nodes = nodes[::-1]
        scale = target / Route(nodes).length
        nodes = [(p[0] * scale, WATER_LEVEL, p[2] * scale) for p in nodes]
        route = Route(nodes)
        ok, tightest = shape_ok(route, level, width)
        # Early levels may be plain ovals; later ones must have some real bends.
        circle_r = route.length / (2 * math.pi)
        if ok and (level <= 2 or tightest < circle_r * (0.9 - 0.02 * level)):
            return nodes
    raise SystemExit(f"level {level}: no course shape fits the limits")


def start_on_straight(nodes):
    """Turns the node list so node 0 sits in the middle of the longest, straightest stretch."""
    route = Route(nodes)
    n = len(nodes)
    best, best_i = -1.0, 0
    for i in range(n):
        d0 = route.distances[i]
        worst = min(route.radius_at(d0 + off) for off in range(-90, 91, 10))
        if worst > best:
            best, best_i = worst, i
    return nodes[best_i:] + nodes[:best_i]


# ---------------------------------------------------------------------------
# Placing things along the route


def r2(v):
    return round(v, 2)


def point(p, with_y=True):
    out = {"x": r2(p[0])}
    if with_y and abs(p[1] - WATER_LEVEL) > 1e-6:
        out["y"] = r2(p[1])
    out["z"] = r2(p[2])
    return out


def full_point(p):
    return {"x": r2(p[0]), "y": r2(p[1]), "z": r2(p[2])}


def pose(route, d, lateral=0.0, up=0.0):
    p = route.position(d)
    f = route.direction(d)
    p = add(add(p, mul(right_of(f), lateral)), (0.0, up, 0.0))
    return p, yaw_of(f)


class Reserve:
    """Stretches of the route already used, so items do not pile up on each other."""

    def __init__(self, length):
        self.length = length
        self.spans = []

    def free(self, a, b):
        for s, e in self.spans:
            for off in (-self.length, 0.0, self.length):
                if a < e + off and s + off < b:
                    return False
        return True

    def take(self, a, b):
        self.spans.append((a, b))


def straight_spots(route, reserve, length, min_r, candidates):
    spots = []
    for d in candidates:
        if not reserve.free(d - 10, d + length + 10):
            continue
        if min(route.radius_at(d + k) for k in range(0, int(length) + 1, 8)) >= min_r:
            spots.append(d)
    return spots


def bends(route, count):
    """The tightest bends: (apex distance, radius), at least 250 m apart."""
    step = 5.0
    samples = [(k * step, route.radius_at(k * step)) for k in range(int(route.length / step))]
    samples.sort(key=lambda s: s[1])
    chosen = []
    for d, r in samples:
        if all(min(abs(d - c), route.length - abs(d - c)) > 250 for c, _ in chosen):
            chosen.append((d, r))
        if len(chosen) == count:
            break
    return sorted(chosen)


def gentle_first_course(level, stunts):
    """Level 1 teaches the hop and the left roll; the flat spin and the right roll, which cost a
    boat the most speed, come from level 2 on."""
    if level == 1:
        for volume, tag in zip(stunts, ("inAirShort", "LeftinAir")):
            volume["tag"] = tag


def hop_volumes_over_pads(jump_pads):
    """A hop ("inAirShort") volume over every jump pad, so that a pad kicks the boat on in a race."""
    hops = []
    for pad in jump_pads:
        at = dict(pad["position"])
        at["y"] = round(at["y"] + 2.0, 2)
        hops.append({"position": at, "yaw": pad["yaw"],
                     "size": {"x": pad["width"], "y": 4.0, "z": pad["length"]}, "tag": "inAirShort"})
    return hops


def build_course(level):
    width = lane_width(level)
    nodes = start_on_straight(make_shape(level, width))
    route = Route(nodes)
    L = route.length
    rng = random.Random(50000 + level)
    reserve = Reserve(L)

    # Start: the finish line on node 0, the grid behind it.
    reserve.take(-90.0, 60.0)
    spawn = []
    for slot in range(8):
        row, side = slot // 2, (-1.0 if slot % 2 == 0 else 1.0)
        back = 14.0 + row * 11.0 + (slot % 2) * 5.5
        p, yaw = pose(route, -back, lateral=side * 7.0, up=0.3)
        spawn.append({"position": full_point(p), "yaw": yaw})
    fp, fyaw = pose(route, 0.0)
    finish = {"position": full_point(fp), "yaw": fyaw, "width": r2(width + 24.0)}

    # Time checkpoints, evenly along the lap from just after the line, each
    # giving the time to reach the next (see checkpoint_time).
    count = max(4, round(L / 300.0))
    spacing = L / count
    checkpoints, markers = [], []
    for k in range(count):
        d = FIRST_CHECKPOINT + k * spacing
        p, yaw = pose(route, d)
        reserve.take(d - 15, d + 15)
        checkpoints.append({"position": full_point(p), "yaw": yaw, "width": r2(width + 2 * CHECKPOINT_OVERHANG),
                            "timeToAdd": checkpoint_time(spacing)})
        markers.append({"position": full_point(p), "yaw": yaw, "width": r2(width + 8.0)})

    # Brake zones before the tightest bends (the AI slows down inside them).
    brake_zones = []
    for n, (apex, radius) in enumerate(sorted(bends(route, 2 + level // 4), key=lambda b: b[1])):
        if n >= 2 and radius > 250.0:
            break
        start = apex - 90.0
        p, yaw = pose(route, start + 30.0)
        # Speed the drive can hold through the bend with about 2.5 g of grip, in km/h.
        target = min(260.0, math.sqrt(25.0 * radius) * 3.6)
        brake_zones.append({"position": full_point(p), "yaw": yaw, "length": 60.0,
                            "width": r2(width), "targetSpeed": round(target, 1)})
        reserve.take(start, start + 60.0)

    candidates = [k * 10.0 for k in range(8, int(L / 10.0) - 8)]
    rng.shuffle(candidates)

    # What a flying boat must not come down on: the ramps' feet and the rails' ends.
    solids = Reserve(L)

    def pick(length, min_r, how_many, flight=0.0, solid=False):
        """Up to how_many free stretches of the given length, as straight as the course allows.
        A boat leaving one flies `flight` metres on: no solid item may lie there, and a solid
        one (`solid`) is not placed where another's boats come down."""
        found = []
        for bend in (min_r, min_r * 0.8, min_r * 0.6):
            for d in straight_spots(route, reserve, length, bend, candidates):
                if len(found) == how_many:
                    return sorted(found)
                if not solids.free(d, d + length + flight):
                    continue
                if reserve.free(d - 10, d + length + 10):
                    reserve.take(d - 10, d + length + 10)
                    if solid:
                        solids.take(d - flight, d + length + flight)
                    found.append(d)
        return sorted(found)

    # Rails: a spline that lifts the boat off the water and sets it down further on.
    rails = []
    for d in pick(170.0, 120.0, 0 if level < 3 else (1 if level < 8 else 2), solid=True):
        span = 150.0
        peak = round(8.0 + level * 0.3, 1)
        pts = []
        for j in range(11):
            f = j / 10.0
            p = route.position(d + f * span)
            pts.append(full_point((p[0], p[1] + 0.5 + peak * math.sin(math.pi * f), p[2])))
        rails.append({"points": pts, "width": 8.0})

    # Ramps with a stunt volume over their lip.
    ramps, stunts = [], []
    for k, d in enumerate(pick(60.0, 150.0, 2 + (level - 1) * 4 // 11, RAMP_FLIGHT, solid=True)):
        length = round(rng.uniform(24.0, 32.0), 1)
        height = round(rng.uniform(3.0, 4.0 + level * 0.15), 1)
        p, yaw = pose(route, d + length / 2)
        ramps.append({"position": full_point(p), "yaw": yaw, "length": length,
                      "width": round(rng.uniform(14.0, 20.0), 1), "height": height})
        sp, syaw = pose(route, d + length + 2.0, up=height + 2.0)
        tag = STUNT_TAGS[(level + k) % (4 if level < 6 else 5)]
        stunts.append({"position": full_point(sp), "yaw": syaw,
                       "size": {"x": 16.0, "y": 6.0, "z": 4.0}, "tag": tag})

    nitro = []
    for d in pick(40.0, 160.0, 2 + level // 4):
        p, yaw = pose(route, d + 15.0)
        nitro.append({"position": full_point(p), "yaw": yaw, "length": 30.0, "width": 20.0})

    jump_pads = []
    for d in pick(12.0, 130.0, 0 if level < 2 else 1 + level // 5, PAD_FLIGHT):
        p, yaw = pose(route, d + 5.0)
        jump_pads.append({"position": full_point(p), "yaw": yaw, "length": 10.0, "width": 12.0})

    gentle_first_course(level, stunts)
    stunts.extend(hop_volumes_over_pads(jump_pads))

    crates = []
    if level >= 2:
        for d in pick(30.0, 110.0, 1 + level // 6):
            side = rng.choice((-1.0, 1.0))
            for j in range(3 + level // 4):
                p, yaw = pose(route, d + j * 6.0, lateral=side * (6.0 + 3.0 * (j % 2)), up=1.0)
                crates.append({"position": full_point(p), "yaw": yaw, "size": 2.0})

    # Buoys along both edges of the lane: red on the left, green on the right.
    buoys = []
    edge = width / 2.0 + 3.0
    d = 30.0
    while d < L - 30.0:
        for side, kind in ((-1.0, "red"), (1.0, "green")):
            p, _ = pose(route, d, lateral=side * edge)
            buoys.append({"position": point(p), "kind": kind})
        d += 55.0 if route.radius_at(d) > 250 else 35.0
    for side in (-1.0, 1.0):
        p, _ = pose(route, 0.0, lateral=side * (finish["width"] / 2 + 2.0))
        buoys.append({"position": point(p), "kind": "yellow"})

    # Islands and rocks off the lane, inside the loop and around it.
    samples = [route.position(k * 10.0) for k in range(int(L / 10.0))]
    xs, zs = [p[0] for p in samples], [p[2] for p in samples]
    lo_x, hi_x, lo_z, hi_z = min(xs) - 260, max(xs) + 260, min(zs) - 260, max(zs) + 260
    scenery = []

    def clear_of_lane(p, radius):
        return all(math.hypot(p[0] - q[0], p[2] - q[2]) > width / 2 + radius + 18.0 for q in samples)

    def clear_of_scenery(p, radius):
        return all(math.hypot(p[0] - s["position"]["x"], p[2] - s["position"]["z"]) > radius + s["radius"] + 10
                   for s in scenery)

    for kind, count, r_lo, r_hi, h_lo, h_hi in (("island", 6 + level // 2, 25.0, 80.0, 6.0, 34.0),
                                                ("rock", 14 + level, 3.0, 10.0, 2.0, 9.0)):
        placed, tries = 0, 0
        while placed < count and tries < 5000:
            tries += 1
            radius = rng.uniform(r_lo, r_hi)
            p = (rng.uniform(lo_x, hi_x), WATER_LEVEL, rng.uniform(lo_z, hi_z))
            if clear_of_lane(p, radius) and clear_of_scenery(p, radius):
                scenery.append({"kind": kind, "position": point(p), "yaw": round(rng.uniform(0, 359.9), 1),
                                "radius": round(radius, 1), "height": round(rng.uniform(h_lo, h_hi), 1)})
                placed += 1

    zenith, horizon, fog, fog_start, fog_end = SKIES[level - 1]
    course = {
        "format": FORMAT,
        "level": level,
        "name": NAMES[level - 1],
        "waterLevel": WATER_LEVEL,
        "laneWidth": width,
        "sky": {"zenith": list(zenith), "horizon": list(horizon)},
        "fog": {"color": list(fog), "start": float(fog_start), "end": float(fog_end)},
        "path": [point(p) for p in nodes],
        "spawnPoints": spawn,
        "finishLine": finish,
        "checkpoints": checkpoints,
        "checkpointObjects": markers,
        "ramps": ramps,
        "buoys": buoys,
        "scenery": scenery,
        "rails": rails,
        "jumpPads": jump_pads,
        "nitroZones": nitro,
        "brakeZones": brake_zones,
        "crates": crates,
        "stuntVolumes": stunts,
    }
    course["difficultyObjects"] = difficulty_objects(route, level, width)
    course.update(course_life(level, route, width, finish, scenery))
    return course, route


def difficulty_objects(route, level, width):
    """What each difficulty adds by the lane edges, clear of the racing line and the start:
    easy marks the lane with yellow buoys just outside its edges (nothing in the way),
    medium sets crates inside one edge, hard sets more crates closer in and rocks at the
    edges."""
    rng = random.Random(70000 + level)
    L = route.length
    half = width / 2.0

    def spots(count):
        step = (L - 260.0) / count
        return [120.0 + (k + rng.uniform(0.2, 0.8)) * step for k in range(count)]

    def item(kind, d, lateral, size):
        p, yaw = pose(route, d, lateral=lateral)
        return {"kind": kind, "position": point(p), "yaw": yaw, "size": size}

    easy = []
    for d in spots(6 + level // 2):
        for side in (-1.0, 1.0):
            easy.append(item("buoy", d, side * (half + 8.0), 1.4))
    medium = []
    for d in spots(4 + level // 3):
        side = rng.choice((-1.0, 1.0))
        for j in range(2):
            medium.append(item("crate", d + j * 4.0, side * (half - 7.0), 2.0))
    hard = []
    for d in spots(5 + level // 3):
        side = rng.choice((-1.0, 1.0))
        for j in range(3):
            hard.append(item("crate", d + j * 4.0, side * (half - 8.0 - 1.5 * (j % 2)), 2.0))
    for d in spots(3 + level // 3):
        hard.append(item("rock", d, rng.choice((-1.0, 1.0)) * (half - 3.0), round(rng.uniform(2.5, 4.0), 1)))
    return {"easy": easy, "medium": medium, "hard": hard}


# ---------------------------------------------------------------------------
# Life on and around the water: traffic boats, floating props, decor. Drawn
# from a generator of their own, so the rest of the course stays as it was.


def course_life(level, route, width, finish, scenery):
    L = route.length
    rng = random.Random(70000 + level)
    samples = [route.position(k * 8.0) for k in range(int(L / 8.0))]
    taken = []  # (x, z, radius) of what is placed here

    def clear(p, radius, lane_gap, scenery_gap=6.0, scenery_scale=1.0):
        """Off every part of the lane by lane_gap, clear of scenery and of what is placed here."""
        if any(math.hypot(p[0] - q[0], p[2] - q[2]) < width / 2 + lane_gap for q in samples):
            return False
        if any(math.hypot(p[0] - sc["position"]["x"], p[2] - sc["position"]["z"])
               < radius + sc["radius"] * scenery_scale + scenery_gap for sc in scenery):
            return False
        return all(math.hypot(p[0] - x, p[2] - z) > radius + r for x, z, r in taken)

    # Traffic: a loop out beside the lane and back further off, on one side
    # of a long stretch, with a switch across the lane before and after it,
    # so the group cruises while the player is near; one boat on the first
    # four levels, two from level 5.
    traffic = []
    groups = 1 if level < 5 else 2
    span, near, far, step = 240.0, 24.0, 44.0, 40.0
    starts = [L * f for f in (0.3, 0.38, 0.46, 0.54, 0.62, 0.7, 0.78, 0.22)]
    for start in starts:
        if len(traffic) == groups:
            break
        if any(min(abs(start - t["at"]), L - abs(start - t["at"])) < span + 400.0 for t in traffic):
            continue
        for side in ((-1.0, 1.0) if (level + len(traffic)) % 2 else (1.0, -1.0)):
            out = [pose(route, start + k * step, lateral=side * (width / 2 + near))[0]
                   for k in range(int(span / step) + 1)]
            back = [pose(route, start + span - k * step, lateral=side * (width / 2 + far))[0]
                    for k in range(int(span / step) + 1)]
            pts = out + back
            # Ends half a metre short of where it starts, so the jump back is a nudge.
            end = pose(route, start + 0.5, lateral=side * (width / 2 + near))[0]
            pts.append(end)
            # Well clear of islands and rocks: their bounds hold no traffic,
            # so neither the boats' rays nor their contacts meet them.
            if not all(clear(q, 8.0, near - 6.0, scenery_gap=12.0, scenery_scale=1.7) for q in pts):
                continue
            for q in pts:
                taken.append((q[0], q[2], 8.0))
            switches = []
            for d in (start - 160.0, start + span + 160.0):
                sp, syaw = pose(route, d)
                switches.append({"position": full_point(sp), "yaw": syaw, "width": r2(width + 30.0)})
            traffic.append({"at": start, "points": [point(q) for q in pts], "restartPoint": 0,
                            "speed": round(rng.uniform(7.0, 10.0), 1),
                            "boats": [0] if level < 5 else [0, len(out)],
                            "switches": switches})
            break
    for t in traffic:
        del t["at"]

    # Floating props a little outside the buoys, along both edges.
    props = []
    kinds = ["crate", "barrel", "buoy", "debris"]
    count = 4 + level // 2
    d, tries = 60.0, 0
    while len(props) < count and tries < 400:
        tries += 1
        d = (d + rng.uniform(70.0, 140.0)) % L
        if min(d, L - d) < 120.0:  # keep the grid and the line clear
            continue
        side = rng.choice((-1.0, 1.0))
        p, _ = pose(route, d, lateral=side * (width / 2 + rng.uniform(12.0, 18.0)))
        if not clear(p, 3.0, 11.0):
            continue
        taken.append((p[0], p[2], 3.0))
        kind = kinds[len(props) % len(kinds)]
        motion = "drift" if kind == "debris" or (kind == "barrel" and len(props) % 3 == 0) else "float"
        props.append({"kind": kind, "motion": motion, "position": point(p), "yaw": round(rng.uniform(0, 359.9), 1)})

    # Decor.
    decor = []
    # A balloon drifting to and fro high over the inside of the loop.
    for k in range(40):
        d = L * (0.1 + 0.02 * k)
        a, _ = pose(route, d, lateral=-(width / 2 + 70.0))
        b, _ = pose(route, d + 160.0, lateral=-(width / 2 + 70.0))
        if clear(a, 6.0, 30.0) and clear(b, 6.0, 30.0):
            decor.append({"kind": "balloon", "position": full_point((a[0], 32.0, a[2])), "yaw": 0.0,
                          "to": full_point((b[0], 38.0, b[2]))})
            break
    # Flags both sides of the finish line.
    for side in (-1.0, 1.0):
        p, yaw = pose(route, 6.0, lateral=side * (finish["width"] / 2 + 6.0))
        decor.append({"kind": "flag", "position": point(p), "yaw": yaw})
    # Chevron boards on the outside of the tightest bends, facing the boats.
    for apex, radius in bends(route, 2 + level // 5):
        a, b = route.direction(apex - 20.0), route.direction(apex + 20.0)
        turn = (b[0] - a[0]) * right_of(route.direction(apex))[0] + (b[2] - a[2]) * right_of(route.direction(apex))[2]
        outside = -1.0 if turn > 0 else 1.0
        p, yaw = pose(route, apex, lateral=outside * (width / 2 + 9.0))
        if clear(p, 3.0, 8.0):
            taken.append((p[0], p[2], 3.0))
            decor.append({"kind": "sign", "position": point(p), "yaw": round((yaw + 180.0) % 360.0, 2)})
    # A shark fin that glides past once the player reaches it.
    for k in range(30):
        d = L * (0.55 + 0.01 * k)
        side = -1.0 if k % 2 else 1.0
        a, yaw = pose(route, d, lateral=side * (width / 2 + 10.0))
        b, _ = pose(route, d + 40.0, lateral=side * (width / 2 + 10.0))
        if clear(a, 4.0, 8.0) and clear(b, 4.0, 8.0):
            trigger, tyaw = pose(route, d - 60.0)
            decor.append({"kind": "shark", "position": full_point(trigger), "yaw": tyaw,
                          "from": point(a), "to": point(b)})
            break
    # A lighthouse on the biggest rock, a windmill on the biggest island.
    for kind, what in (("rock", "lighthouse"), ("island", "windmill")):
        pool = [sc for sc in scenery if sc["kind"] == kind]
        if pool:
            best = max(pool, key=lambda sc: sc["radius"])
            y = 0.0 if kind == "rock" else round(best["height"] * 0.7, 2)
            decor.append({"kind": what, "position": full_point((best["position"]["x"], y, best["position"]["z"])),
                          "yaw": round(rng.uniform(0, 359.9), 1)})
    return {"traffic": traffic, "floatingProps": props, "decor": decor}


# ---------------------------------------------------------------------------
# Output: one item of a list per line, so a diff shows what moved.


def dumps(course):
    lines = ["{"]
    keys = list(course.keys())
    for n, key in enumerate(keys):
        value = course[key]
        comma = "," if n + 1 < len(keys) else ""
        compact = json.dumps(value, separators=(", ", ": "))
        if isinstance(value, dict) and value and all(isinstance(v, list) for v in value.values()):
            # Groups of lists, one item a line within each.
            lines.append(f'  "{key}": {{')
            names = list(value.keys())
            for g, name in enumerate(names):
                items = value[name]
                gtail = "," if g + 1 < len(names) else ""
                if not items:
                    lines.append(f'    "{name}": []{gtail}')
                    continue
                lines.append(f'    "{name}": [')
                for j, item in enumerate(items):
                    tail = "," if j + 1 < len(items) else ""
                    lines.append("      " + json.dumps(item, separators=(", ", ": ")) + tail)
                lines.append("    ]" + gtail)
            lines.append("  }" + comma)
        elif isinstance(value, list) and value:
            lines.append(f'  "{key}": [')
            for j, item in enumerate(value):
                tail = "," if j + 1 < len(value) else ""
                lines.append("    " + json.dumps(item, separators=(", ", ": ")) + tail)
            lines.append("  ]" + comma)
        else:
            lines.append(f'  "{key}": {compact}{comma}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for level in range(1, LEVELS + 1):
        course, route = build_course(level)
        text = dumps(course)
        path = os.path.join(OUT_DIR, f"level{level:02d}.json")
        tightest = min(route.radius_at(k * 4.0) for k in range(int(route.length / 4.0)))
        print(f"level {level:2d}: lap {route.length:7.1f} m, {len(course['path'])} nodes, "
              f"tightest bend {tightest:5.1f} m, lane {course['laneWidth']} m, "
              f"{len(course['checkpoints'])} checkpoints, {len(course['ramps'])} ramps, "
              f"{len(course['rails'])} rails, {len(course['brakeZones'])} brake, "
              f"{len(course['nitroZones'])} nitro, {len(course['jumpPads'])} pads, {len(course['crates'])} crates")
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
