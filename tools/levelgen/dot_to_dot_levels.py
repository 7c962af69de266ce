#!/usr/bin/env python3
"""Makes the dot-to-dot level table: figures of dots and guide lines, each drawn in one stroke.

Every figure is written here by hand (named dots on the design canvas, lines as paths through
them); this program checks each against the rules of the game and writes the C++ table
games/dot_to_dot/dot_to_dot_levels.cpp. The rules:

- every dot lies within x 230..730 and y 110..610;
- dots are at least 110 units apart (the finger's hit radius is 50, so two dots never share a
  touch);
- no guide line passes within 50 units of a dot it does not join (the finger would land on
  that dot on the way);
- no line twice, no line from a dot to itself;
- the figure is connected and has zero or two dots of odd degree, so one stroke draws it.

    python3 tools/levelgen/dot_to_dot_levels.py           # writes games/dot_to_dot/dot_to_dot_levels.cpp
    python3 tools/levelgen/dot_to_dot_levels.py --check   # checks the figures only
    python3 tools/levelgen/dot_to_dot_levels.py --check --preview /tmp/figures.png

Python 3 standard library only.
"""

import argparse
import math
import os
import struct
import sys
import zlib

BOX = (230, 110, 730, 610)  # x min, y min, x max, y max
MIN_DOT_DISTANCE = 110
HIT_RADIUS = 50


def regular(cx, cy, radius, count, start_degrees=0.0):
    """Points of a regular polygon, clockwise from `start_degrees` (0 = straight up)."""
    points = []
    for k in range(count):
        a = math.radians(start_degrees + 360.0 * k / count)
        points.append((round(cx + radius * math.sin(a)), round(cy - radius * math.cos(a))))
    return points


def star_figure(tips, inner):
    """A star polygon whose crossings are dots too: tips T1.., inner points I1.. (I k lies
    between tips k and k + 1)."""
    dots = {}
    for k, p in enumerate(tips, 1):
        dots["T%d" % k] = p
    for k, p in enumerate(inner, 1):
        dots["I%d" % k] = p
    return dots


def sun(cx, cy, inner_radius, ray_radius, rays):
    inner = regular(cx, cy, inner_radius, rays, 180.0 / rays)
    tips = regular(cx, cy, ray_radius, rays)
    dots = {}
    for k in range(rays):
        dots["R%d" % (k + 1)] = tips[k]
        dots["B%d" % (k + 1)] = inner[k]
    paths = []
    ring = []
    for k in range(rays):
        before = "B%d" % (rays if k == 0 else k)
        paths.append("%s-R%d-B%d" % (before, k + 1, k + 1))
        ring.append("B%d" % (k + 1))
    paths.append("-".join(ring + [ring[0]]))
    return dots, ", ".join(paths)


def hexagram(cx, cy, radius):
    """Two triangles with their six crossings as dots: tips T1..T6, crossings C1..C6."""
    tips = regular(cx, cy, radius, 6)
    cross = regular(cx, cy, radius / math.sqrt(3), 6, 30)
    dots = {}
    for k in range(6):
        dots["T%d" % (k + 1)] = tips[k]
    for k in range(6):
        dots["C%d" % (k + 1)] = cross[k]
    # Triangle T1 T3 T5 and triangle T2 T4 T6, each side split at its two crossings.
    # Crossing Ck lies between tips k and k+1.
    paths = [
        "T1-C1-C2-T3-C3-C4-T5-C5-C6-T1",
        "T2-C2-C3-T4-C4-C5-T6-C6-C1-T2",
    ]
    return dots, ", ".join(paths)


def pentagram(cx, cy, radius, with_outline):
    tips = regular(cx, cy, radius, 5)
    inner_radius = radius * math.cos(math.radians(72)) / math.cos(math.radians(36))
    inner = regular(cx, cy, inner_radius, 5, 36)
    dots = star_figure(tips, inner)
    # Star line T1 -> T3 crosses at I1 then I2; and so on round the star.
    paths = ["T1-I1-I2-T3-I3-I4-T5-I5-I1-T2-I2-I3-T4-I4-I5-T1"]
    if with_outline:
        paths.append("T1-T2-T3-T4-T5-T1")
    return dots, ", ".join(paths)


def pinwheel():
    """Four blades round a hub on a stick."""
    dots = {"C": (480, 300)}
    blades = regular(480, 300, 150, 4, 30)
    tips = regular(480, 300, 200, 4, 70)
    paths = []
    for k in range(4):
        dots["P%d" % (k + 1)] = blades[k]
        dots["Q%d" % (k + 1)] = tips[k]
        paths.append("C-P%d-Q%d-C" % (k + 1, k + 1))
    dots["S"] = (480, 610)
    paths.append("C-S")
    return dots, ", ".join(paths)


def flower(cx, cy, petals, tip_radius, base_radius, stem_y, petal_offset):
    """Petals as points between base dots on a ring; the ring drawn; a stem from the lowest
    base dot."""
    tips = regular(cx, cy, tip_radius, petals, petal_offset)
    bases = regular(cx, cy, base_radius, petals, petal_offset + 180.0 / petals)
    dots = {}
    for k in range(petals):
        dots["T%d" % (k + 1)] = tips[k]
    for k in range(petals):
        dots["B%d" % (k + 1)] = bases[k]
    paths = []
    for k in range(petals):
        before = "B%d" % (petals if k == 0 else k)
        paths.append("%s-T%d-B%d" % (before, k + 1, k + 1))
    paths.append("-".join("B%d" % (k + 1) for k in range(petals)) + "-B1")
    lowest = max(range(petals), key=lambda k: bases[k][1])
    dots["S"] = (cx, stem_y)
    paths.append("B%d-S" % (lowest + 1))
    return dots, ", ".join(paths)


def star_in_hexagon():
    dots, lines = hexagram(480, 360, 250)
    return dots, lines + ", T1-T2-T3-T4-T5-T6-T1"


def parse_dots(text):
    dots = {}
    for item in text.split(","):
        name, x, y = item.split()
        if name in dots:
            raise ValueError("dot %s twice" % name)
        dots[name] = (int(x), int(y))
    return dots


# Each figure: (name, dots, lines). Dots are "name x y" items (or a dict); lines are paths
# "A-B-C" separated by commas. Dots are numbered in the order given, lines in path order.
FIGURES = [
    ("triangle", "A 480 210, B 630 510, C 330 510", "A-B-C-A"),
    ("envelope", "A 230 110, B 730 110, C 230 610, D 730 610, E 480 360", "A-B-D-E-C-A-E-B"),
    ("gem", "TL 330 160, TR 630 160, L 230 290, R 730 290, B 480 600", "TL-TR-R-B-L-TL-B-TR"),
    ("sailboat", "M 480 110, HL 230 420, HR 730 420, KR 620 590, KL 340 590",
     "M-HL-HR-M, HR-KR-KL-HL"),
    ("star", "A 480 110, B 230 260, C 730 260, D 680 560, E 280 560", "A-D-B-C-E-A"),
    ("house", "A 480 110, L 280 300, R 680 300, BL 280 600, BR 680 600",
     "BL-L-A-R-BR-BL-R-L-BR"),
    ("crown", "BL 250 560, BR 710 560, P1 250 200, P2 480 140, P3 710 200, V1 365 380, V2 595 380",
     "BL-P1-V1-P2-V2-P3-BR-BL-V1-V2-BR"),
    ("fish", "N 240 360, T1 360 230, T2 520 200, J 620 360, B2 520 520, B1 360 490, TT 730 220, "
     "TB 730 500, F 440 110, E 400 360",
     "N-T1-T2-J-B2-B1-N, J-TT-TB-J, T1-F-T2, T1-E-B1"),
    ("cat", "EL 290 120, ER 670 120, A 400 250, B 560 250, TL 250 340, TR 710 340, CL 330 560, "
     "CR 630 560, C 480 610, N 480 400",
     "TL-EL-A-B-ER-TR-CR-C-CL-TL, TL-A-N-B-TR-N-TL, CL-N-CR"),
    ("heart", "B 480 600, L1 350 480, L2 250 350, L3 260 210, L4 370 130, C 480 220, R4 590 130, "
     "R3 700 210, R2 710 350, R1 610 480",
     "B-L1-L2-L3-L4-C-R4-R3-R2-R1-B, C-B"),
    ("pennant boat", "M 480 110, SL 310 360, MB 480 360, SR 650 360, D 480 480, HL 230 480, "
     "HR 730 480, KL 330 600, KR 630 600, F 600 160",
     "M-SL-MB-M-SR-MB-D, HL-D-HR-KR-KL-HL, M-F"),
    ("cottage", "A 480 110, G 480 220, L 260 300, R 700 300, BL 260 600, DBL 420 600, DTL 420 460, "
     "DTR 540 460, DBR 540 600, BR 700 600",
     "A-L-R-A, L-G-R, L-BL-DBL-DTL-DTR-DBR-BR-R"),
    ("umbrella", "T 480 130, E1 230 330, V1 313 410, E2 397 330, V2 480 410, E3 563 330, V3 647 410, "
     "E4 730 330, H 480 530, K1 590 600, K2 690 520",
     "T-E1-V1-E2-V2-E3-V3-E4-T, T-V2-H-K1-K2"),
    ("butterfly", "AL 400 120, AR 560 120, BT 480 230, BC 480 360, BB 480 490, UL 250 140, "
     "LM 300 370, LL 290 580, UR 710 140, RM 660 370, LR 670 580",
     "AL-AR-BT-AL, BT-BC-BB, BT-UL-LM-LL-BB, BT-UR-RM-LR-BB"),
    ("rocket", "N 480 110, BL 400 250, BR 560 250, ML 400 365, MR 560 365, BL2 400 480, "
     "BR2 560 480, FL 250 560, FR 710 560, E 480 590",
     "N-BL-BR-N, BL-ML-BL2-BR2-MR-BR, ML-MR, ML-FL-BL2-E-BR2-FR-MR"),
    ("car", "A 230 330, B 330 200, C 620 200, D 730 330, E 730 470, Q2 600 470, Q1 360 470, "
     "F 230 470, R1 300 590, S1 420 590, R2 540 590, S2 660 590",
     "A-B-C-D-A-F-Q1-Q2-E-D, Q1-R1-S1-Q1, Q2-R2-S2-Q2"),
    ("ice cream", "CT 480 610, CLM 410 490, CL 340 370, S1 300 250, S2 400 150, S3 560 150, "
     "S4 660 250, CR 620 370, CRM 550 490",
     "CT-CLM-CL-CR-CRM-CT, CL-S1-S2-S3-S4-CR, CLM-CRM, CL-CRM, CR-CLM"),
    ("mushroom", "C1 230 330, C2 290 200, C3 400 130, C4 560 130, C5 670 200, C6 730 330, "
     "S2 540 330, S1 420 330, S3 400 600, S4 560 600",
     "C1-C2-C3-C4-C5-C6-S2-S1-C1, S1-S3-S4-S2"),
    ("apple", "A0 480 220, L1 360 160, L2 250 260, L3 260 450, L4 370 590, B 480 550, R4 590 590, "
     "R3 700 450, R2 710 260, R1 600 160, ST 500 110",
     "A0-L1-L2-L3-L4-B-R4-R3-R2-R1-A0-ST"),
    ("pinwheel", *pinwheel()),
    ("bell", "K 480 110, SL 390 180, ML 340 330, BL 250 520, D1 410 520, C 480 610, D2 550 520, "
     "BR 710 520, MR 620 330, SR 570 180",
     "K-SL-ML-BL-D1-C-D2-BR-MR-SR-K, ML-MR"),
    ("whale", "N 230 400, T1 300 260, T2 450 220, T3 600 260, TR 650 400, B1 560 520, B2 380 530, "
     "F1 730 300, F2 730 500, S1 390 120, S2 510 120",
     "N-T1-T2-T3-TR-B1-B2-N, TR-F1-F2-TR, T2-S1-S2-T2"),
    ("cup", "TL 300 230, TM 450 230, TR 600 230, S1 600 340, S2 600 450, BR 600 560, BL 300 560, "
     "H1 710 340, H2 710 450, ST1 390 120, ST2 510 120",
     "TL-TM-TR-S1-S2-BR-BL-TL, S1-H1-H2-S2, TM-ST1-ST2-TM"),
    ("duck", "BK 230 240, HF 330 190, HT 420 120, HB 500 200, NB 480 330, HC 350 300, CH 280 420, "
     "BL1 360 570, BL2 600 570, TL 730 380, BA 600 340, W1 450 450, W2 590 460",
     "HC-BK-HF-HC-CH-BL1-BL2-TL-BA-NB-HB-HT-HF, BA-W1-W2-BA"),
    ("fir tree", "T 480 110, L1 300 260, I1 420 260, L2 240 430, I2 370 430, L3 230 590, "
     "TL 420 590, TR 540 590, R3 730 590, J2 590 430, R2 720 430, J1 540 260, R1 660 260",
     "T-L1-I1-L2-I2-L3-TL-TR-R3-J2-R2-J1-R1-T, I1-J1, I2-J2, I1-J2, J1-I2"),
    ("castle", "LB 230 610, LT 230 300, LA 290 130, LI 350 300, MA 480 170, RI 610 300, "
     "RA 670 130, RT 730 300, RB 730 610, G4 540 610, G3 540 470, G2 420 470, G1 420 610",
     "LB-LT-LA-LI-LT, LI-MA-RI-LI, RI-RA-RT-RI, RT-RB-G4-G3-G2-G1-LB"),
    ("train", "CBL 230 480, CTL 230 200, CTR 400 200, CJ 400 330, B1 620 330, C1 620 190, "
     "C2 730 190, BTR 730 330, BBR 730 480, Q3 580 480, Q2 460 480, Q1 340 480, U1 400 600, "
     "U2 520 600, U3 655 600",
     "CBL-CTL-CTR-CJ-B1-C1-C2-BTR-BBR-Q3-Q2-Q1-CBL, Q1-U1-Q2-U2-Q3-U3-BBR"),
    ("turtle", "S1 400 220, S2 560 220, S3 640 360, S4 560 500, S5 400 500, S6 320 360, "
     "HD 480 110, LA 230 280, LB 230 440, RA 730 280, RB 730 440, LC 290 580, LD 400 610, "
     "RC 560 610, RD 670 580",
     "S1-S2-S3-S4-S5-S6-S1-HD-S2, S6-LA-LB-S6, S3-RA-RB-S3, S5-LC-LD-S5, S4-RC-RD-S4"),
    ("robot", "HTL 360 110, HTR 600 110, HBR 600 240, HM 480 240, HBL 360 240, BTL 350 350, "
     "BM 480 350, BTR 610 350, BBR 610 500, BBM 480 500, BBL 350 500, AL1 240 380, AL2 240 500, "
     "AR1 720 380, AR2 720 500, LF 400 610, RF 560 610",
     "HTL-HTR-HBR-HM-HBL-HTL, HM-BM, BTL-BM-BTR-BBR-BBM-BBL-BTL, BTL-AL1-AL2-BTL, "
     "BTR-AR1-AR2-BTR, BBM-LF-RF-BBM"),
    ("flower", *flower(480, 330, 5, 220, 115, 610, 0)),
    ("star of six", *hexagram(480, 360, 250)),
    ("star in a pentagon", *pentagram(480, 360, 250, True)),
    ("sun", *sun(480, 360, 130, 250, 7)),
    ("big sun", *sun(480, 360, 144, 250, 8)),
    ("tower", "L0 280 600, R0 680 600, L1 330 470, R1 630 470, L2 380 340, R2 580 340, L3 420 210, "
     "R3 540 210, A 480 110",
     "L0-L1-L2-L3-A-R3-R2-R1-R0-L0, L0-R1, R0-L1, L1-R2, R1-L2, L2-R3, R2-L3, L3-R3"),
    ("flying saucer", "SL 230 380, TL 360 320, DA 420 200, DB 540 200, TR 600 320, SR 730 380, "
     "BR 600 440, BL 360 440",
     "SL-TL-DA-DB-TR-SR-BR-BL-SL-SR"),
    ("bear", "H1 400 180, H2 560 180, H3 660 280, H4 660 440, H5 560 560, H6 400 560, H7 300 440, "
     "H8 300 280, EA 270 150, EB 690 150, N 480 400",
     "H1-H2-H3-H4-H5-H6-H7-H8-H1, H8-EA-H1, H2-EB-H3, H1-N-H2"),
    ("star in a hexagon", *star_in_hexagon()),
    ("caterpillar", "L0 230 400, T0 293 300, B0 293 500, L1 357 400, T1 420 300, B1 420 500, "
     "L2 483 400, T2 547 300, B2 547 500, L3 610 400, T3 670 290, B3 670 510, H 730 400, "
     "A1 610 160, A2 730 180",
     "L0-T0-L1-T1-L2-T2-L3-T3-H-B3-L3-B2-L2-B1-L1-B0-L0, T3-A1-A2-T3"),
    ("big flower", *flower(480, 330, 6, 215, 115, 600, 30)),
]


FIXED_LEVELS = 9  # the first nine keep their places; the rest play smallest first


def build_levels():
    """[(name, [(x, y)...], [(a, b)...])] in play order, dots numbered from 1."""
    levels = []
    for name, dots, lines in FIGURES:
        if isinstance(dots, str):
            dots = parse_dots(dots)
        names = list(dots)
        index = {n: i + 1 for i, n in enumerate(names)}
        pairs = []
        for path in lines.split(","):
            stops = [s.strip() for s in path.split("-")]
            for a, b in zip(stops, stops[1:]):
                pairs.append((index[a], index[b]))
        levels.append((name, [dots[n] for n in names], pairs))
    rest = sorted(levels[FIXED_LEVELS:], key=lambda level: (len(level[1]), len(level[2])))
    return levels[:FIXED_LEVELS] + rest


def segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def problems(points, lines):
    found = []
    x0, y0, x1, y1 = BOX
    for i, (x, y) in enumerate(points, 1):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            found.append("dot %d outside the board" % i)
    for i in range(len(points)):
        for j in range(i + 1, len(points)):
            d = math.dist(points[i], points[j])
            if d < MIN_DOT_DISTANCE:
                found.append("dots %d and %d only %.0f apart" % (i + 1, j + 1, d))
    seen = set()
    degree = [0] * (len(points) + 1)
    for a, b in lines:
        if a == b:
            found.append("line %d-%d joins a dot to itself" % (a, b))
        key = (min(a, b), max(a, b))
        if key in seen:
            found.append("line %d-%d twice" % key)
        seen.add(key)
        degree[a] += 1
        degree[b] += 1
        for c in range(1, len(points) + 1):
            if c in (a, b):
                continue
            d = segment_distance(points[c - 1], points[a - 1], points[b - 1])
            if d < HIT_RADIUS:
                found.append("line %d-%d passes %.0f from dot %d" % (a, b, d, c))
    odd = [i for i in range(1, len(points) + 1) if degree[i] % 2]
    if len(odd) not in (0, 2):
        found.append("odd dots %s" % odd)
    # Connected: every dot reached from dot 1 along lines.
    reached = {1}
    changed = True
    while changed:
        changed = False
        for a, b in lines:
            if (a in reached) != (b in reached):
                reached |= {a, b}
                changed = True
    if len(reached) != len(points):
        found.append("not connected: %s" % sorted(set(range(1, len(points) + 1)) - reached))
    return found


HEADER = """\
// The dot-to-dot figures, in play order. Written by tools/levelgen/dot_to_dot_levels.py from its
// figure list, which checks every rule of the game: do not edit by hand, change the figures
// there and run it again.
#include "games/dot_to_dot/dot_to_dot_levels.hpp"

namespace pimka {
namespace {

struct Figure {
  const char* name;
  std::vector<DotPoint> puntos;
  std::vector<std::pair<int, int>> lineas;
};

// clang-format off
const std::vector<Figure>& figures() {
  static const std::vector<Figure> table{
"""

FOOTER = """\
  };
  return table;
}
// clang-format on

}  // namespace

std::vector<DrawLevel> creaniveles() {
  std::vector<DrawLevel> levels;
  levels.reserve(figures().size());
  for (const Figure& f : figures()) {
    DrawLevel level;
    level.name = f.name;
    level.puntos = f.puntos;
    for (const auto& [a, b] : f.lineas) level.lineas.push_back(GuideLine{a, b, false});
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace pimka
"""


def wrapped(items, indent, close):
    """`{a, b, c}` followed by `close`, broken at 100 columns."""
    lines = []
    current = " " * indent + "{"
    for i, item in enumerate(items):
        piece = item + (", " if i + 1 < len(items) else "}" + close)
        if len(current) + len(piece.rstrip()) > 100:
            lines.append(current.rstrip())
            current = " " * (indent + 1)
        current += piece
    lines.append(current)
    return "\n".join(lines) + "\n"


def render(levels):
    out = [HEADER]
    for number, (name, points, lines) in enumerate(levels, 1):
        out.append("      // %d: %s, %d dots, %d lines\n" % (number, name, len(points), len(lines)))
        out.append('      {"%s",\n' % name)
        out.append(wrapped(["{%d, %d}" % p for p in points], 7, ","))
        out.append(wrapped(["{%d, %d}" % l for l in lines], 7, "},"))
    out.append(FOOTER)
    return "".join(out)


def preview(levels, path, columns=8, scale=0.25):
    """A contact sheet of every figure (lines pink, dots black) as a PNG, to look at while
    drawing figures."""
    cell = int(560 * scale)
    rows = (len(levels) + columns - 1) // columns
    width, height = columns * cell, rows * cell
    pixels = bytearray(b"\xff" * (width * height * 3))

    def disc(cx, cy, radius, colour):
        for y in range(int(cy - radius), int(cy + radius) + 1):
            for x in range(int(cx - radius), int(cx + radius) + 1):
                if 0 <= x < width and 0 <= y < height and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2:
                    i = (y * width + x) * 3
                    pixels[i:i + 3] = bytes(colour)

    for k, (_, points, lines) in enumerate(levels):
        ox = (k % columns) * cell - (BOX[0] - 30) * scale
        oy = (k // columns) * cell - (BOX[1] - 30) * scale
        for a, b in lines:
            (x1, y1), (x2, y2) = points[a - 1], points[b - 1]
            steps = int(math.dist((x1, y1), (x2, y2)) * scale) + 1
            for s in range(steps + 1):
                t = s / steps
                disc(ox + (x1 + (x2 - x1) * t) * scale, oy + (y1 + (y2 - y1) * t) * scale, 1.5,
                     (230, 30, 150))
        for x, y in points:
            disc(ox + x * scale, oy + y * scale, 4, (20, 20, 20))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "..", "games", "drawline", "drawline_levels.cpp")
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--preview", metavar="PNG", help="also draw every figure into a PNG")
    args = parser.parse_args()
    levels = build_levels()
    if args.preview:
        preview(levels, args.preview)
    failed = False
    for number, (name, points, lines) in enumerate(levels, 1):
        for p in problems(points, lines):
            print("level %d (%s): %s" % (number, name, p), file=sys.stderr)
            failed = True
    if failed:
        return 1
    if args.check:
        print("%d figures, all drawable" % len(levels))
        return 0
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(render(levels))
    print("wrote %d levels to %s" % (len(levels), os.path.normpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
