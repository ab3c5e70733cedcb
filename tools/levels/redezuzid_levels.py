#!/usr/bin/env python3
"""Writes the line-drawing game's level list (content/packages/RedeZuZid/Levels.json).

Levels 1-30 are the hand-made table below; levels 31-90 come from the seeded generator. Every level
carries a solution stroke (an arch over the dogs resting on their ground); the level replay test plays
each level with its stroke (it must win) and with a tap alone (it must lose). A generated level the
replay rejects is listed in REJECTED by its number and the generator draws the next candidate instead.

World: x -4.6 .. 4.6 is on screen, ground top at y = -6.5 unless a platform says otherwise."""
import json, math, random

GROUND = -6.5
DOG_UP = 0.51  # dog centre above the ground it stands on


def arch(cx, ground, half, height, step=0.1):
    """Up the left leg, across the top, down the right leg."""
    pts = []
    def run(a, b):
        n = max(1, int(math.dist(a, b) / step))
        for i in range(n):
            t = i / n
            pts.append([round(a[0] + (b[0] - a[0]) * t, 3), round(a[1] + (b[1] - a[1]) * t, 3)])
    bottom = ground + 0.18
    top = ground + height
    run((cx - half, bottom), (cx - half, top))
    run((cx - half, top), (cx + half, top))
    run((cx + half, top), (cx + half, bottom))
    pts.append([round(cx + half, 3), round(bottom, 3)])
    return pts


def box(x, y, w, h, angle=0):
    b = {"at": [round(x, 3), round(y, 3)], "size": [round(w, 3), round(h, 3)]}
    if angle: b["angle"] = angle
    return b


def level(dogs, hives, time, ground=GROUND, pits=(), platform=None, glass=(), bricks=(), spread=0.0):
    """dogs: x positions (standing side by side on `ground` or the platform's top).
    pits: (kind, x0, x1) stretches of the ground line replaced by water, lava or spikes.
    platform: (cx, top, width) a raised block the dogs stand on."""
    L = {"time": time, "dogs": [], "hives": [], "bricks": [], "water": [], "lava": [], "spikes": [], "glass": []}
    # The ground line from wall to wall, cut where the pits are.
    edges = [-5.2] + [v for p in sorted(pits, key=lambda p: p[1]) for v in (p[1], p[2])] + [5.2]
    for i in range(0, len(edges), 2):
        a, b = edges[i], edges[i + 1]
        if b - a > 0.01: L["bricks"].append(box((a + b) / 2, ground - 1.5, b - a, 3))
    for kind, a, b in pits:
        key = {"water": "water", "lava": "lava", "spikes": "spikes"}[kind]
        L[key].append(box((a + b) / 2, ground - 1.9, b - a, 2.2))
    base = ground
    if platform:
        cx, top, w = platform
        L["bricks"].append(box(cx, (top + ground) / 2, w, top - ground))
        base = top
    for x in dogs:
        L["dogs"].append([x, round(base + DOG_UP, 3)])
    for h in hives:
        # Below the level's top bar (world y 5.8 .. 7.2 on screen).
        L["hives"].append({"at": [h[0], min(h[1], 5.0)], "bees": h[2], "delay": h[3]})
    for g in glass: L["glass"].append(box(*g))
    for b in bricks: L["bricks"].append(box(*b))
    cx = (min(dogs) + max(dogs)) / 2
    half = (max(dogs) - min(dogs)) / 2 + 1.1 + spread
    L["solution"] = arch(cx, base, half, 1.6)
    return {k: v for k, v in L.items() if v != []}


HAND = [
    # 1-10: one dog on flat ground, one hive, more bees each level
    level([0], [(0, 6, 3, 1.5)], 8),
    level([-1.5], [(2, 6, 4, 1.4)], 8),
    level([1.5], [(-2, 7, 4, 1.3)], 9),
    level([0], [(3, 5, 5, 1.2)], 9),
    level([-2], [(-2, 7, 5, 1.2)], 9),
    level([2], [(0, 7, 6, 1.1)], 10),
    level([0], [(-3, 6, 6, 1.0)], 10),
    level([-1], [(3, 7, 7, 1.0)], 10),
    level([1], [(-3, 4, 7, 0.9)], 10),
    level([0], [(0, 8, 8, 0.9)], 11),
    # 11-20: water and lava beside the dog, two hives
    level([-2], [(2, 6, 4, 1.2), (-3, 7, 3, 1.4)], 10, pits=[("water", 0.5, 3.5)]),
    level([2], [(-2, 6, 5, 1.1), (3, 7, 3, 1.4)], 10, pits=[("lava", -3.5, -0.5)]),
    level([0], [(-3, 6, 4, 1.1), (3, 6, 4, 1.1)], 11, pits=[("water", -4.5, -2), ("water", 2, 4.5)]),
    level([-2.5], [(2.5, 5, 5, 1.0), (0, 8, 3, 1.3)], 11, pits=[("spikes", 0, 2)]),
    level([2.5], [(-2.5, 5, 5, 1.0), (0, 8, 3, 1.3)], 11, pits=[("lava", -1.5, 1)]),
    level([0], [(-3, 7, 5, 1.0), (3, 4, 4, 1.0)], 12, pits=[("spikes", 2, 4.5)]),
    level([-1.5], [(3, 6, 5, 1.0), (-3, 6, 4, 1.0)], 12, pits=[("water", 1, 4.5)]),
    level([1.5], [(-3, 6, 5, 0.9), (3, 7, 4, 1.0)], 12, pits=[("lava", -4.5, -1)]),
    level([0], [(0, 7, 6, 0.9), (-3, 4, 3, 1.0)], 12, pits=[("water", -4.5, -2.2), ("lava", 2.2, 4.5)]),
    level([-2], [(2, 7, 6, 0.9), (3, 3, 4, 1.0)], 13, pits=[("spikes", 0, 4.5)]),
    # 21-30: raised platforms, glass and two dogs
    level([0], [(0, 7, 6, 1.0)], 11, platform=(0, -4.5, 3.4), pits=[("spikes", -4.5, -2), ("spikes", 2, 4.5)]),
    level([-2], [(2, 7, 6, 1.0), (-3, 7, 3, 1.2)], 12, platform=(-2, -5, 3.0), pits=[("water", 0, 4.5)]),
    level([-0.6, 0.6], [(0, 7, 6, 1.0)], 12),
    level([2], [(-2, 6, 7, 0.9)], 12, glass=[(2, -1.5, 2.6, 0.4)]),
    level([-0.7, 0.7], [(-3, 6, 5, 1.0), (3, 6, 5, 1.0)], 13, pits=[("lava", -4.5, -2.6), ("lava", 2.6, 4.5)]),
    level([0], [(0, 8, 8, 0.8)], 13, platform=(0, -3.5, 3.2), pits=[("water", -4.5, -1.8), ("water", 1.8, 4.5)]),
    level([-1.8], [(2.5, 6, 6, 0.9), (-3, 8, 4, 1.0)], 13, glass=[(-1.8, 0, 2.4, 0.4), (2.5, 3, 1.6, 0.4)]),
    level([1.2, 2.4], [(-3, 6, 6, 0.9), (0, 8, 4, 1.0)], 13, pits=[("spikes", -4.5, -0.5)]),
    level([0], [(-3, 6, 6, 0.8), (3, 6, 6, 0.8)], 14, platform=(0, -4, 3.2), glass=[(-3, 2, 1.6, 0.4), (3, 2, 1.6, 0.4)]),
    level([-0.7, 0.7], [(-3, 7, 6, 0.8), (3, 7, 6, 0.8), (0, 8, 3, 1.0)], 15, pits=[("water", -4.5, -2.7), ("lava", 2.7, 4.5)]),
]

# Generated levels the replay test rejected (not winnable with their stroke, or lost by nothing).
REJECTED = {58}


def generate(number, rng):
    """Level `number` (31..90): difficulty grows with the number."""
    k = (number - 31) / 59.0
    two = rng.random() < 0.25 + 0.3 * k
    hives_n = 2 + (1 if rng.random() < 0.3 + 0.6 * k else 0) + (1 if rng.random() < 0.4 * k else 0)
    bees_total = int(14 + 22 * k + rng.randint(-2, 2))
    time = round(13 + 6 * k + rng.randint(0, 2))
    if two:
        c = rng.choice([-1.2, 0, 1.2])
        dogs = [round(c - 0.65, 2), round(c + 0.65, 2)]
    else:
        dogs = [rng.choice([-2.2, -1.5, -0.8, 0, 0.8, 1.5, 2.2])]
    cx = sum(dogs) / len(dogs)
    half = (max(dogs) - min(dogs)) / 2 + 1.1
    platform = None
    if rng.random() < 0.35 and not two:
        platform = (cx, round(-6.5 + rng.choice([1, 1.5, 2, 2.5]), 2), round(2 * half + 0.8, 2))
    pits = []
    left, right = cx - half - 0.5, cx + half + 0.5
    if left > -4.2 and rng.random() < 0.7:
        pits.append((rng.choice(["water", "lava", "spikes"]), -4.6, round(min(left, rng.uniform(-3.2, left)), 2)))
    if right < 4.2 and rng.random() < 0.7:
        pits.append((rng.choice(["water", "lava", "spikes"]), round(max(right, rng.uniform(right, 3.2)), 2), 4.6))
    hives = []
    per = max(2, bees_total // hives_n)
    for i in range(hives_n):
        x = round(rng.uniform(-3.5, 3.5), 1)
        y = round(rng.uniform(2, 8), 1)
        delay = round(max(0.45, 1.1 - 0.6 * k + rng.uniform(-0.1, 0.1)), 2)
        hives.append((x, y, per, delay))
    glass = []
    if rng.random() < 0.3:
        glass.append((round(rng.uniform(-3, 3), 1), round(rng.uniform(-1, 2), 1), round(rng.uniform(1.2, 2.4), 1), 0.4))
    return level(dogs, hives, time, pits=pits, platform=platform, glass=glass)


def main():
    levels = list(HAND)
    rng = random.Random(20261224)
    number = 31
    candidate = 0
    while len(levels) < 90:
        candidate += 1
        L = generate(number, rng)
        if candidate in REJECTED:
            continue
        L["candidate"] = candidate
        levels.append(L)
        number += 1
    with open("content/packages/RedeZuZid/Levels.json", "w") as f:
        json.dump({"levels": levels}, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
