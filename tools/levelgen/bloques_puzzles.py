#!/usr/bin/env python3
"""Makes the blocks puzzle table DOTS: shapes on a 6 x 6 board cut into coloured pieces.

Each puzzle is a connected shape grown cell by cell (mirror-symmetric for about half of them,
so the outlines look made on purpose), then cut into pieces grown from random seeds, so every
piece is one 4-connected polyomino of at least two cells. Pieces are never turned in the game,
so putting each piece back where it was always solves the puzzle. The number of pieces rises
from two to nine through the table; the first two puzzles are the game's own first puzzles.

    python3 tools/levelgen/bloques_puzzles.py            # writes games/blocks/bloques_colores.cpp
    python3 tools/levelgen/bloques_puzzles.py --check    # builds and checks, writes nothing

Python 3 standard library only; the output is the same on every run (fixed seed).
"""

import argparse
import os
import random
import sys

SIZE = 6
EMPTY = 10
SEED = 5601
ROWS = 64  # the game never plays the last row, so 63 puzzles are played

FIRST = [
    [10, 10, 10, 10, 10, 10,
     10, 1, 1, 1, 1, 10,
     10, 10, 1, 1, 10, 10,
     10, 10, 3, 3, 10, 10,
     10, 3, 3, 3, 3, 10,
     10, 10, 10, 10, 10, 10],
    [10, 10, 10, 10, 10, 10,
     10, 10, 2, 2, 2, 10,
     10, 5, 5, 2, 2, 10,
     10, 5, 5, 2, 10, 10,
     10, 10, 5, 5, 10, 10,
     10, 10, 10, 10, 10, 10],
]

# (last puzzle, pieces, shape cells from..to)
SCHEDULE = [
    (6, 2, (8, 12)),
    (14, 3, (10, 15)),
    (22, 4, (13, 18)),
    (30, 5, (15, 21)),
    (38, 6, (17, 23)),
    (46, 7, (19, 25)),
    (54, 8, (21, 27)),
    (ROWS, 9, (23, 30)),
]


def neighbours(cell):
    r, c = cell
    for n in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)):
        if 0 <= n[0] < SIZE and 0 <= n[1] < SIZE:
            yield n


def connected(cells):
    cells = set(cells)
    if not cells:
        return False
    start = next(iter(cells))
    seen = {start}
    todo = [start]
    while todo:
        for n in neighbours(todo.pop()):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return seen == cells


def grow_shape(rng, size, symmetric):
    """A connected set of `size` cells; compact cells are preferred, so shapes stay blocky."""
    if symmetric:
        # Grow the left half (columns 0..2) touching the middle line, then mirror it.
        half = {(rng.randrange(1, SIZE - 1), 2)}
        while len(half) * 2 < size:
            frontier = [n for cell in half for n in neighbours(cell) if n[1] <= 2 and n not in half]
            weights = [1 + 2 * sum(m in half for m in neighbours(n)) for n in frontier]
            half.add(rng.choices(frontier, weights)[0])
        shape = half | {(r, SIZE - 1 - c) for r, c in half}
        return shape if connected(shape) else None
    shape = {(rng.randrange(1, SIZE - 1), rng.randrange(1, SIZE - 1))}
    while len(shape) < size:
        frontier = sorted({n for cell in shape for n in neighbours(cell) if n not in shape})
        weights = [1 + 2 * sum(m in shape for m in neighbours(n)) for n in frontier]
        shape.add(rng.choices(frontier, weights)[0])
    return shape


def centred(shape):
    """The shape moved so that its bounds sit in the middle of the board."""
    rows = [r for r, _ in shape]
    columns = [c for _, c in shape]
    dr = (SIZE - (max(rows) - min(rows) + 1)) // 2 - min(rows)
    dc = (SIZE - (max(columns) - min(columns) + 1)) // 2 - min(columns)
    return {(r + dr, c + dc) for r, c in shape}


def cut(rng, shape, pieces):
    """Pieces grown from random seeds until they fill the shape; smaller pieces grow first."""
    cells = sorted(shape)
    seeds = rng.sample(cells, pieces)
    owner = {s: i for i, s in enumerate(seeds)}
    sizes = [1] * pieces
    while len(owner) < len(cells):
        growable = []
        for i in range(pieces):
            frontier = [n for cell in cells if owner.get(cell) == i
                        for n in neighbours(cell) if n in shape and n not in owner]
            if frontier:
                growable.append((sizes[i], i, frontier))
        if not growable:
            return None
        smallest = min(g[0] for g in growable)
        _, i, frontier = rng.choice([g for g in growable if g[0] == smallest])
        owner[rng.choice(frontier)] = i
        sizes[i] += 1
    if min(sizes) < 2:
        return None
    return owner


def make_puzzle(rng, pieces, size_range):
    for _ in range(1000):
        size = rng.randint(*size_range)
        symmetric = rng.random() < 0.5
        if symmetric and size % 2:
            size += 1
        shape = grow_shape(rng, size, symmetric)
        if shape is None or len(shape) < 2 * pieces:
            continue
        shape = centred(shape)
        owner = cut(rng, shape, pieces)
        if owner is None:
            continue
        codes = rng.sample(range(1, 10), pieces)
        row = [EMPTY] * (SIZE * SIZE)
        for (r, c), i in owner.items():
            row[r * SIZE + c] = codes[i]
        return row
    raise RuntimeError("no puzzle of %d pieces" % pieces)


def build():
    rng = random.Random(SEED)
    table = [list(p) for p in FIRST]
    while len(table) < ROWS:
        n = len(table) + 1
        _, pieces, size_range = next(s for s in SCHEDULE if n <= s[0])
        row = make_puzzle(rng, pieces, size_range)
        if row not in table:
            table.append(row)
    return table


def problems(table):
    found = []
    for n, row in enumerate(table, 1):
        if len(row) != SIZE * SIZE or any(v not in range(1, 11) for v in row):
            found.append("puzzle %d: not 36 codes of 1..10" % n)
            continue
        codes = sorted({v for v in row if v != EMPTY})
        if len(codes) < 2:
            found.append("puzzle %d: fewer than two pieces" % n)
        for code in codes:
            cells = {(i // SIZE, i % SIZE) for i, v in enumerate(row) if v == code}
            if not connected(cells):
                found.append("puzzle %d: piece %d falls apart" % (n, code))
            if len(cells) < 2:
                found.append("puzzle %d: piece %d has one cell" % (n, code))
        if not connected({(i // SIZE, i % SIZE) for i, v in enumerate(row) if v != EMPTY}):
            found.append("puzzle %d: the shape falls apart" % n)
    return found


HEADER = """\
// The blocks puzzle table DOTS: one row per puzzle, the 6 x 6 board in row-major order, codes
// 1..9 for the pieces and 10 for empty cells. Written by tools/levelgen/bloques_puzzles.py:
// do not edit by hand, change the generator and run it again.
#include "games/blocks/bloques_colores.hpp"

#include <stdexcept>
#include <string>

namespace pimka::bloques_colores {
namespace {

// clang-format off
constexpr Puzzle kTable[] = {
"""

FOOTER = """\
};
// clang-format on

}  // namespace

const std::span<const Puzzle> DOTS(kTable);

const Puzzle& puzzlenivel(int n) {
  if (n < 1 || n > nMAXpuzzles()) {
    throw std::out_of_range("no blocks puzzle " + std::to_string(n) + " (there are " +
                            std::to_string(nMAXpuzzles()) + ")");
  }
  return DOTS[static_cast<size_t>(n - 1)];
}

int nMAXpuzzles() { return static_cast<int>(DOTS.size()); }

}  // namespace pimka::bloques_colores
"""


def render(table):
    out = [HEADER]
    for n, row in enumerate(table, 1):
        pieces = len({v for v in row if v != EMPTY})
        out.append("    // %d: %d pieces, %d cells\n" % (n, pieces, sum(v != EMPTY for v in row)))
        for r in range(SIZE):
            cells = ", ".join("%2d" % v for v in row[r * SIZE:(r + 1) * SIZE])
            opening = "    {" if r == 0 else "     "
            closing = "}," if r == SIZE - 1 else ","
            out.append(opening + cells + closing + "\n")
    out.append(FOOTER)
    return "".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "..", "games", "bloques", "bloques_colores.cpp")
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    table = build()
    found = problems(table)
    for p in found:
        print(p, file=sys.stderr)
    if found:
        return 1
    if args.check:
        print("%d puzzles, all sound" % len(table))
        return 0
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(render(table))
    print("wrote %d puzzles to %s" % (len(table), os.path.normpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
