#!/usr/bin/env python3
"""Puts the web version's site together: the program, the page, the service worker (named
after this build), the manifest and its icons, the asset tree and its group map.

The icons are the program's own icon set, drawn by the asset generator (Pimka's face on the
house's pink, build/icons/pimka-<size>.png), at the sizes browsers ask for (192 and 512).
"""
import argparse
import hashlib
import json
import os
import shutil

PAGE_FILES = ["index.html", "pimka-shell.js", "manifest.webmanifest"]
def digest(paths):
    h = hashlib.sha256()
    for p in paths:
        h.update(open(p, "rb").read())
    return h.hexdigest()[:16]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--page", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--groups", default="")
    ap.add_argument("--out", required=True)
    ap.add_argument("--icons", required=True, help="the generated icon set (build/icons)")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for name in ["pimka.js", "pimka.wasm", "pimka.worker.js"]:
        src = os.path.join(a.program, name)
        if os.path.exists(src):
            shutil.copy2(src, os.path.join(a.out, name))
    for name in PAGE_FILES:
        shutil.copy2(os.path.join(a.page, name), os.path.join(a.out, name))

    # The asset tree, linked file by file when it can be (it is large), else copied.
    dest = os.path.join(a.out, "assets")
    files = {}
    for root, _, names in os.walk(a.assets):
        for n in names:
            src = os.path.join(root, n)
            rel = os.path.relpath(src, a.assets)
            if rel.endswith(".stamp") or "/." in "/" + rel:
                continue
            files[rel] = os.path.getsize(src)
            out = os.path.join(dest, rel)
            if os.path.exists(out) and os.path.getsize(out) == files[rel] and \
                    os.path.getmtime(out) >= os.path.getmtime(src):
                continue
            os.makedirs(os.path.dirname(out), exist_ok=True)
            if os.path.exists(out):
                os.remove(out)
            try:
                os.link(src, out)
            except OSError:
                shutil.copy2(src, out)
    groups = {"boot": []}
    if a.groups and os.path.exists(a.groups):
        groups = json.load(open(a.groups))["groups"]
    for g in groups:
        groups[g] = [p for p in groups[g] if p in files]
    # A game's recorded files are those of its first level: its group is the whole of the
    # top folders they lie in (the other levels' pictures beside them), plain copies only
    # (the page adds the @2x twins on a dense screen). The first screens' folders and the
    # tree's top are shared and stay as recorded.
    boot_tops = {p.split("/")[0] for p in groups.get("boot", []) if "/" in p}
    for g in groups:
        if g == "boot":
            continue
        tops = {p.split("/")[0] for p in groups[g] if "/" in p} - boot_tops
        more = [p for p in files if "/" in p and p.split("/")[0] in tops and "@2x" not in p]
        groups[g] = sorted(set(groups[g]) | set(more))
    with open(os.path.join(a.out, "asset-groups.json"), "w") as f:
        json.dump({"groups": groups, "files": files}, f, separators=(",", ":"), sort_keys=True)

    os.makedirs(os.path.join(a.out, "icons"), exist_ok=True)
    for size in (192, 512):
        shutil.copyfile(os.path.join(a.icons, "pimka-%d.png" % size),
                        os.path.join(a.out, "icons", "icon-%d.png" % size))

    # The service worker: named after everything it serves first, so a new build replaces it.
    first = PAGE_FILES + ["pimka.js", "pimka.wasm", "asset-groups.json", "icons/icon-192.png",
                          "icons/icon-512.png"] + ["assets/" + p for p in groups.get("boot", [])]
    first = [p for p in first if os.path.exists(os.path.join(a.out, p))]
    version = digest([os.path.join(a.out, p) for p in first])
    sw = open(os.path.join(a.page, "sw.js")).read()
    sw = sw.replace("@VERSION@", version).replace("@FIRST@", json.dumps(["./"] + first))
    with open(os.path.join(a.out, "sw.js"), "w") as f:
        f.write(sw)
    total = sum(files.values())
    print("make-site: %s (build %s): %d asset files, %.1f MB; first screens %d files" % (
        a.out, version, len(files), total / 1e6, len(groups.get("boot", []))))


if __name__ == "__main__":
    main()
