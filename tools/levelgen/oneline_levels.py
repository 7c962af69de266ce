#!/usr/bin/env python3
"""Makes the harvest game's level file: 224 fields of hedges, plants and one start cell.

Each level is a random self-avoiding walk on a grid: its first cell is the start (2), the
others are plants (1); the rest of the field is hedge (0), or bare ground (an empty field)
where no plant is near. The walk guarantees one way through all the plants; a solver then
checks it independently, and measures how many wrong turns the field offers: a step from the
path onto a plant from which no complete harvest is possible any more.

Difficulty rises through the file: small fields whose path never forks, then larger fields
(rows 4 to 10) whose forks hide more and more dead ends.

    python3 tools/levelgen/oneline_levels.py                  # writes assets/oneline/niveles.csv
    python3 tools/levelgen/oneline_levels.py --out FILE
    python3 tools/levelgen/oneline_levels.py --check FILE     # checks a file, writes nothing

Python 3 standard library only; the output is the same on every run (fixed seed).
"""

import argparse
import os
import random
import sys

LEVELS = 224
SEED = 20240613
FIELD_WIDTH_LIMIT = 700.0  # canvas units: keeps the field clear of the counter and home button
SOLVER_NODE_LIMIT = 20000  # a field the solver cannot settle quickly is not shipped

# Tiers of the file, in order: (last level, rows, columns, plants from..to, wrong turns).
# "wrong turns" is (least, most) dead-end moves off the path; (0, 0) also forbids any fork.
TIERS = [
    (12, 4, (4, 5), (4, 7), (0, 0)),
    (24, 4, (5, 6), (7, 11), (0, 0)),
    (48, 5, (5, 6), (9, 15), (1, 3)),
    (80, 6, (6, 7), (14, 22), (2, 5)),
    (112, 7, (7, 8), (20, 30), (3, 7)),
    (144, 8, (7, 8), (28, 38), (4, 10)),
    (184, 9, (8, 9), (36, 50), (5, 14)),
    (224, 10, (9, 10), (46, 64), (6, 18)),
]

UP, DOWN, LEFT, RIGHT = (-1, 0), (1, 0), (0, -1), (0, 1)
DIRECTIONS = (UP, DOWN, LEFT, RIGHT)


def cell_size(rows):
    """The game's cell size for a field of this many rows."""
    return 80.0 / (0.4 + 0.6 * rows / 8.0)


class Field:
    """A level: rows x columns of None (bare), 0 (hedge), 1 (plant) or 2 (start)."""

    def __init__(self, grid):
        self.grid = grid
        self.rows = len(grid)
        self.columns = len(grid[0])

    def cells(self, value):
        return [(r, c) for r in range(self.rows) for c in range(self.columns)
                if self.grid[r][c] == value]


class Solver:
    """Finds a path from the start through every plant, one orthogonal step at a time.

    Depth-first, trying first the neighbour with the fewest onward neighbours (ties in the
    order up, down, left, right), cutting a branch when the unvisited plants fall apart or
    more than one of them could only be the path's end. The C++ content test uses the same
    search, so its cost is bounded by what this generator saw.
    """

    def __init__(self, field):
        self.field = field
        start = field.cells(2)
        if len(start) != 1:
            raise ValueError("a field needs exactly one start cell, not %d" % len(start))
        self.start = start[0]
        self.plants = set(field.cells(1))
        self.nodes = 0

    def neighbours(self, cell, pool):
        r, c = cell
        return [(r + dr, c + dc) for dr, dc in DIRECTIONS if (r + dr, c + dc) in pool]

    def hopeless(self, current, left):
        """True when no path from current can take every cell of `left`."""
        if not left:
            return False
        seen = set()
        todo = [n for n in self.neighbours(current, left)]
        seen.update(todo)
        while todo:
            cell = todo.pop()
            for n in self.neighbours(cell, left):
                if n not in seen:
                    seen.add(n)
                    todo.append(n)
        if len(seen) != len(left):
            return True
        pool = left | {current}
        ends = 0
        for cell in left:
            if len(self.neighbours(cell, pool)) < 2:
                ends += 1
                if ends > 1:
                    return True
        return False

    def solve_from(self, path, left, limit=SOLVER_NODE_LIMIT):
        """A completion of `path` through every cell of `left`, or None; raises when the
        search grows past `limit` nodes."""
        self.nodes += 1
        if self.nodes > limit:
            raise OverflowError("solver node limit")
        current = path[-1]
        if not left:
            return list(path)
        if self.hopeless(current, left):
            return None
        options = self.neighbours(current, left)
        options.sort(key=lambda n: len(self.neighbours(n, left - {n})))
        for n in options:
            left.remove(n)
            path.append(n)
            found = self.solve_from(path, left, limit)
            path.pop()
            left.add(n)
            if found:
                return found
        return None

    def solve(self):
        self.nodes = 0
        return self.solve_from([self.start], set(self.plants))

    def wrong_turns(self, path):
        """Forks along `path` and the moves off it from which no complete harvest exists."""
        forks = 0
        wrong = 0
        left = set(self.plants)
        for i in range(len(path) - 1):
            here = path[i]
            options = self.neighbours(here, left)
            if len(options) > 1:
                forks += 1
            for n in options:
                if n == path[i + 1]:
                    continue
                self.nodes = 0
                left.remove(n)
                done = self.solve_from(list(path[:i + 1]) + [n], left)
                left.add(n)
                if done is None:
                    wrong += 1
            left.remove(path[i + 1])
        return forks, wrong


def random_walk(rng, rows, columns, length, induced):
    """A self-avoiding walk of `length` cells, or None. An induced walk never touches itself
    except between consecutive cells, so following it offers no choice at all."""
    for _ in range(200):
        start = (rng.randrange(rows), rng.randrange(columns))
        path = [start]
        on_path = {start}
        budget = [4000]

        def grow():
            if len(path) == length:
                return True
            budget[0] -= 1
            if budget[0] < 0:
                return False
            r, c = path[-1]
            steps = list(DIRECTIONS)
            rng.shuffle(steps)
            for dr, dc in steps:
                n = (r + dr, c + dc)
                if not (0 <= n[0] < rows and 0 <= n[1] < columns) or n in on_path:
                    continue
                if induced:
                    touching = [m for m in on_path if abs(m[0] - n[0]) + abs(m[1] - n[1]) == 1]
                    if touching != [path[-1]]:
                        continue
                path.append(n)
                on_path.add(n)
                if grow():
                    return True
                path.pop()
                on_path.discard(n)
            return False

        if grow():
            return path
    return None


def field_of(path, rows, columns):
    on_path = set(path)
    grid = [[0] * columns for _ in range(rows)]
    for r in range(rows):
        for c in range(columns):
            if (r, c) in on_path:
                grid[r][c] = 2 if (r, c) == path[0] else 1
                continue
            near = any((r + dr, c + dc) in on_path for dr, dc in DIRECTIONS)
            # Bare ground where no plant is near, except where the file needs a number: the
            # second field of every row (an empty one would end the level) and the last field
            # of the first row (it fixes the column count).
            if not near and c != 1 and not (r == 0 and c == columns - 1):
                grid[r][c] = None
    return Field(grid)


def tier_of(level):
    for tier in TIERS:
        if level <= tier[0]:
            return tier
    raise ValueError(level)


def make_level(rng, level):
    last, rows, column_choices, plant_range, wrong_range = tier_of(level)
    first = TIERS[TIERS.index(tier_of(level)) - 1][0] + 1 if TIERS.index(tier_of(level)) else 1
    share = (level - first) / max(1, last - first)
    plants_lo, plants_hi = plant_range
    target = plants_lo + round(share * (plants_hi - plants_lo))
    columns = column_choices[(level - first) % len(column_choices)]
    columns = min(columns, int(FIELD_WIDTH_LIMIT // cell_size(rows)))
    no_fork = wrong_range == (0, 0)
    for _ in range(400):
        plants = max(plants_lo, min(plants_hi, target + rng.choice((-1, 0, 0, 1))))
        path = random_walk(rng, rows, columns, plants + 1, induced=no_fork)
        if path is None:
            continue
        field = field_of(path, rows, columns)
        solver = Solver(field)
        try:
            solution = solver.solve()
            if solution is None:
                raise AssertionError("a walk field without a solution")
            # Measured along the solver's own path, as the content test does.
            forks, wrong = solver.wrong_turns(solution)
        except OverflowError:
            continue
        if no_fork:
            if forks == 0:
                return field
        elif wrong_range[0] <= wrong <= wrong_range[1]:
            return field
    raise RuntimeError("no field found for level %d" % level)


def render(fields):
    lines = ["harvest levels,%d" % len(fields)]
    for number, field in enumerate(fields, 1):
        lines.append("Nivel %d" % number + "," * field.columns)
        for row in field.grid:
            lines.append(",".join("" if v is None else str(v) for v in row))
    return "\n".join(lines) + "\n"


def parse(text):
    """Levels of a file by the reader's rules (plain fields only: the file has no quotes)."""
    levels = []
    for line in text.splitlines():
        fields = line.split(",")
        if line.endswith(","):
            fields.pop()
        if len(fields) < 2:
            continue
        if fields[1] == "":
            levels.append([])
        elif levels:
            levels[-1].append([None if f == "" else int(f) for f in fields])
    return levels


def check(text):
    """Every level solvable, with the shape and order the game needs. Returns problems."""
    problems = []
    levels = parse(text)
    if len(levels) != LEVELS:
        problems.append("%d levels, not %d" % (len(levels), LEVELS))
    previous_rows = 0
    for number, rows in enumerate(levels, 1):
        columns = max(i + 1 for i, v in enumerate(rows[0]) if v is not None)
        grid = [(row + [None] * columns)[:columns] for row in rows]
        field = Field(grid)
        if not 4 <= field.rows <= 10:
            problems.append("level %d: %d rows" % (number, field.rows))
        if field.rows < previous_rows:
            problems.append("level %d: fewer rows than the level before" % number)
        previous_rows = field.rows
        if columns * cell_size(field.rows) > FIELD_WIDTH_LIMIT:
            problems.append("level %d: too wide" % number)
        try:
            if Solver(field).solve() is None:
                problems.append("level %d: no way through all the plants" % number)
        except (ValueError, OverflowError) as error:
            problems.append("level %d: %s" % (number, error))
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "..", "assets", "oneline", "niveles.csv")
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--check", metavar="FILE")
    args = parser.parse_args()
    if args.check:
        with open(args.check, encoding="utf-8") as f:
            problems = check(f.read())
        for p in problems:
            print(p, file=sys.stderr)
        return 1 if problems else 0
    rng = random.Random(SEED)
    fields = [make_level(rng, n) for n in range(1, LEVELS + 1)]
    text = render(fields)
    problems = check(text)
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("wrote %d levels to %s" % (len(fields), os.path.normpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
