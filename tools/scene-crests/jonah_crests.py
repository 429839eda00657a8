#!/usr/bin/env python3
"""Prints the three wave crests of Jonah's storm as path data, one line per band.

Each crest is sampled every 5 units from x 0 to 860 and repeats every 430 units. Within a
repeat it runs through knots: sharp peaks (the curve leaves and meets them with a slope,
so they stay pointed), broad troughs and small bumps between the peaks (met flat). The
first samples are fixed so that every band starts where the scene was designed to. The
output is pasted into src/features/living_scene/presentation/scenes/story/jonah_data.cpp;
a test checks the strings' shape.
"""

import math

REPEAT = 430
STEP = 5

# (x, y, kind) with kind "peak", "trough" or "bump"; x in design units within one repeat
# (a knot before 0 stands for the last peak of the previous repeat).
BANDS = [
    {
        "knots": [(-10, 618.5, "peak"), (10, 628.6, "trough"), (35, 626.7, "bump"), (60, 632.9, "trough"),
                  (95, 618.5, "peak"), (125, 631.0, "trough"), (150, 626.7, "bump"), (178, 631.6, "trough"),
                  (205, 618.5, "peak"), (232, 630.8, "trough"), (258, 626.7, "bump"), (283, 632.0, "trough"),
                  (310, 618.5, "peak"), (338, 631.2, "trough"), (362, 626.7, "bump"), (392, 630.6, "trough"),
                  (420, 618.5, "peak")],
        "fixed": [626.0, 628.0, 628.6, 628.3, 627.5, 626.8],
    },
    {
        "knots": [(-45, 678.0, "peak"), (5, 709.3, "trough"), (45, 697.9, "bump"), (70, 706.0, "trough"),
                  (100, 678.0, "peak"), (135, 707.0, "trough"), (170, 697.9, "bump"), (205, 707.5, "trough"),
                  (240, 677.7, "peak"), (275, 708.0, "trough"), (310, 697.9, "bump"), (345, 706.5, "trough"),
                  (385, 678.0, "peak")],
        "fixed": [708.5, 709.3, 708.7],
    },
    {
        "knots": [(-40, 759.5, "peak"), (25, 806.1, "trough"), (90, 791.5, "bump"), (135, 803.0, "trough"),
                  (175, 759.5, "peak"), (215, 804.0, "trough"), (280, 791.5, "bump"), (335, 803.5, "trough"),
                  (390, 759.5, "peak")],
        "fixed": [799.2, 801.4, 802.6],
    },
]


def between(a, b, x):
    """The curve between knots a and b at x: sharp at a peak, flat at a trough or bump."""
    t = (x - a[0]) / (b[0] - a[0])
    if a[2] == "peak":
        e = 1 - (1 - t) ** 2
    elif b[2] == "peak":
        e = t ** 2
    else:
        e = (1 - math.cos(math.pi * t)) / 2
    return a[1] + (b[1] - a[1]) * e


def crest(band):
    knots = band["knots"] + [(x + REPEAT, y, kind) for x, y, kind in band["knots"][1:]]
    ys = []
    for x in range(0, REPEAT, STEP):
        for a, b in zip(knots, knots[1:]):
            if a[0] <= x <= b[0]:
                ys.append(round(between(a, b, x), 1))
                break
    for i, y in enumerate(band["fixed"]):
        ys[i] = y
    ys = ys + ys + [ys[0]]
    points = [f"{x * STEP},{y:.1f}" for x, y in enumerate(ys)]
    return "M" + " L".join(points)


for band in BANDS:
    print(crest(band))
