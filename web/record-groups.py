#!/usr/bin/env python3
"""Records which asset files each screen of the game reads, as the web build's group map.

Runs the native program headless (--automation) under strace, once to the menu (the "boot"
group: logo, title, menu, options) and once more per menu tile (through its first level where
the tile opens a page of levels) and for the room: each scene's files beyond the boot group,
under the scene's name, which is what the page's scene gate asks for. Writes JSON:
  {"groups": {"boot": [paths], "<scene>": [...], ...}, "scenes": {"tile1": "<scene>"}}
Paths are relative to the asset tree and name the plain copies; the page adds the @2x copies
where the screen is dense. A file no run read belongs to no group: the page fetches those
after the menu is up, so nothing is ever missing for long.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

OPEN = re.compile(r'openat\([^,]+, "([^"]+)", [^)]*\) = (\d+|-1)')


def run(program, assets, commands):
    """Runs one automation session; returns (answers, set of asset files opened)."""
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace")
        args = ["strace", "-f", "-qq", "-s", "4096", "-e", "trace=openat", "-o", trace, program,
                "--automation", "--seed", "7", "--date", "2026-03-02", "--assets", assets,
                "--data-dir", os.path.join(tmp, "data")]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        out = subprocess.run(args, input="\n".join(commands + ["quit"]) + "\n",
                             capture_output=True, text=True, timeout=300, env=env).stdout
        answers = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
        files = set()
        root = os.path.realpath(assets) + "/"
        with open(trace) as f:
            for line in f:
                m = OPEN.search(line)
                if not m or m.group(2) == "-1":
                    continue
                path = os.path.realpath(m.group(1))
                if path.startswith(root) and os.path.isfile(path):
                    files.add(path[len(root):].replace("@2x", ""))
        return answers, files


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    to_menu = ["wait 9000", "wait 6000"]
    # The boot group: the logo, the title, the menu and the options opened from it.
    ans, _ = run(a.program, a.assets, to_menu + ["find name settings"])
    found = (ans[-2].get("found") or [{"x": 0, "y": 0}])[0]
    answers, boot = run(a.program, a.assets, to_menu + ["state", "tap %s %s" % (
        found["x"], found["y"]), "wait 1500", "key back down", "key back up", "wait 1000"])
    if answers[len(to_menu)].get("scene") != "intro":
        sys.exit("record-groups: the menu was not reached: %s" % answers[len(to_menu)])
    groups = {"boot": sorted(boot)}
    scenes = {}
    targets = ["tile%d" % n for n in range(1, 14)] + ["room"]
    for name in targets:
        ans, _ = run(a.program, a.assets, to_menu + ["find name " + name])
        found = ans[-2].get("found") or []
        if not found:
            print("record-groups: no %s on the menu" % name, file=sys.stderr)
            continue
        x, y = found[0]["x"], found[0]["y"]
        steps = to_menu + ["tap %s %s" % (x, y), "wait 1500", "state"]
        ans, files = run(a.program, a.assets, steps)
        if ans[-2].get("scene") == "intro":
            # A tile that opens its page of levels: the first level opens the game.
            ans, _ = run(a.program, a.assets, steps + ["find name level1"])
            level = (ans[-2].get("found") or [None])[0]
            if level:
                ans, files = run(a.program, a.assets, steps + [
                    "tap %s %s" % (level["x"], level["y"]), "wait 4000", "state"])
        else:
            ans, files = run(a.program, a.assets, steps + ["wait 2500", "state"])
        scene = ans[-2].get("scene")
        if scene == "intro":
            print("record-groups: %s opened nothing" % name, file=sys.stderr)
            continue
        scenes[name] = scene
        groups[scene] = sorted((files - boot) | set(groups.get(scene, [])))
        print("record-groups: %s -> %s, %d files" % (name, scene, len(groups[scene])),
              file=sys.stderr)
    with open(a.out, "w") as f:
        json.dump({"groups": groups, "scenes": scenes}, f, indent=1, sort_keys=True)
    print("record-groups: boot %d files; map in %s" % (len(boot), a.out), file=sys.stderr)


if __name__ == "__main__":
    main()
