#!/usr/bin/env python3
"""Puts the web version's site together: the program, the page, the service worker (named
after this build), the manifest and its icons, the asset tree and its group map.

The icons are Pimka's head from the asset tree (splash/cabeza@2x.png) centred on the house's
pink, drawn here at the sizes browsers ask for (192 and 512 pixels), with a plain PNG reader
and writer so that nothing beyond Python is needed.
"""
import argparse
import hashlib
import json
import os
import shutil
import struct
import zlib

PAGE_FILES = ["index.html", "pimka-shell.js", "manifest.webmanifest"]
PINK = (0xFD, 0xE7, 0xF1)


def read_png(path):
    """RGBA rows of an 8-bit RGBA or RGB PNG (the generator writes these)."""
    data = open(path, "rb").read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError("unsupported PNG " + path)
            bpp = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 3:
            line = bytearray(b for px in range(w) for b in (*line[3 * px:3 * px + 3], 255))
        rows.append(line)
    return w, h, rows


def write_png(path, size, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(src, size, out):
    """The head, fitted into 70 % of a pink square (the safe zone of a maskable icon)."""
    w, h, rows = read_png(src)
    box = size * 0.70
    scale = min(box / w, box / h)
    ox, oy = (size - w * scale) / 2, (size - h * scale) / 2
    px = bytearray()
    for y in range(size):
        for x in range(size):
            # Box filter over the source pixels this one covers.
            sx0, sy0 = (x - ox) / scale, (y - oy) / scale
            sx1, sy1 = sx0 + 1 / scale, sy0 + 1 / scale
            acc = [0.0, 0.0, 0.0, 0.0]
            n = 0
            for sy in range(max(0, int(sy0)), min(h, int(sy1) + 1)):
                for sx in range(max(0, int(sx0)), min(w, int(sx1) + 1)):
                    p = rows[sy][4 * sx:4 * sx + 4]
                    a = p[3] / 255
                    for k in range(3):
                        acc[k] += p[k] * a
                    acc[3] += a
                    n += 1
            a = acc[3] / n if n else 0
            color = [(acc[k] / n if n else 0) + PINK[k] * (1 - a) for k in range(3)]
            px += bytes([min(255, round(c)) for c in color] + [255])
    write_png(out, size, px)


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
    head = os.path.join(a.assets, "splash", "cabeza@2x.png")
    for size in (192, 512):
        out = os.path.join(a.out, "icons", "icon-%d.png" % size)
        if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(head):
            icon(head, size, out)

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
