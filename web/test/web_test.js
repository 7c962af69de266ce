// The browser tests of the web version: the site served on 127.0.0.1 by a plain static server
// (python3 -m http.server), driven in Debian's headless Chromium through the same automation
// lines as the desktop. Usage: node web_test.js SITE_DIR NATIVE_BUILD_DIR
// Chromium: $PIMKA_CHROMIUM, else chromium on PATH. Prints "N passed, N failed".
"use strict";
const { chromium } = require("playwright-core");
const { launchOptions, freePort } = require("./browser");
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

const site = path.resolve(process.argv[2] || "build-web/site");
const native = path.resolve(process.argv[3] || "build");
const SEED = ["seed=7", "date=2026-03-02"];
const TO_MENU = ["wait 9000", "wait 6000"];

// The RGBA pixels of an 8-bit RGB or RGBA PNG.
function readPng(buf) {
  let pos = 8, w = 0, h = 0, bpp = 4;
  const idat = [];
  while (pos < buf.length) {
    const n = buf.readUInt32BE(pos), kind = buf.toString("ascii", pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + n);
    if (kind === "IHDR") { w = body.readUInt32BE(0); h = body.readUInt32BE(4); bpp = body[9] === 6 ? 4 : 3; }
    if (kind === "IDAT") idat.push(body);
    pos += 12 + n;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * bpp, out = Buffer.alloc(w * h * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? line[x - bpp] : 0, b = prev[x], c = x >= bpp ? prev[x - bpp] : 0;
      if (f === 1) line[x] = (line[x] + a) & 255;
      else if (f === 2) line[x] = (line[x] + b) & 255;
      else if (f === 3) line[x] = (line[x] + ((a + b) >> 1)) & 255;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        line[x] = (line[x] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c)) & 255;
      }
    }
    for (let x = 0; x < w; x++) {
      for (let k = 0; k < 3; k++) out[(y * w + x) * 4 + k] = line[x * bpp + k];
      out[(y * w + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return { w, h, px: out };
}

const results = [];
async function test(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    results.push([name, true]);
    console.log(`PASS ${name} (${Date.now() - t0} ms)`);
  } catch (e) {
    results.push([name, false]);
    console.log(`FAIL ${name}: ${e && e.stack ? e.stack : e}`);
  }
}
function expect(cond, what) { if (!cond) throw new Error(what); }

async function main() {
  const port = await freePort();
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1",
                                   "--directory", site], { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 50; i++) {
    try { await fetch(base + "index.html"); break; } catch { await new Promise((r) => setTimeout(r, 100)); }
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pimka-chromium-"));
  const context = await chromium.launchPersistentContext(
      profile, launchOptions({ viewport: { width: 1280, height: 720 } }));
  const page = context.pages()[0] || (await context.newPage());
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));

  async function open(query) {
    await page.goto(base + "index.html?" + query.join("&"));
    await page.waitForFunction(() => typeof window.pimkaAutomation === "function", null, { timeout: 60000 });
  }
  const run = (line) => page.evaluate((l) => window.pimkaAutomation(l), line);
  async function runAll(cmds) { let last; for (const c of cmds) last = await run(c); return last; }
  async function tapNamed(name) {
    const found = (await run("find name " + name)).found || [];
    expect(found.length > 0, "no " + name + " on screen");
    return run(`tap ${found[0].x} ${found[0].y}`);
  }

  try {
    // First, before a service worker serves the page's files from its cache.
    await test("a missing file is the desktop's placeholder; a failed fetch is tried again", async () => {
      let refused = 0;
      await page.route("**/assets/menus/ico3.png", (r) => r.fulfill({ status: 404, body: "" }));
      await page.route("**/assets/menus/ico4.png", (r) => (refused++ === 0 ? r.abort("failed") : r.fallback()));
      const from = lines.length;
      try {
        await page.goto(base + "index.html?nosw&automation&" + SEED.join("&"));
        await page.waitForFunction(() => typeof window.pimkaAutomation === "function");
        const st = await runAll([...TO_MENU, "state"]);
        expect(st.scene === "intro", "no menu with a file missing: " + st.scene);
        const console = (await run("console")).lines || [];
        const seen = lines.slice(from).concat(console);
        expect(seen.some((l) => l.includes("web: missing assets/menus/ico3.png")), "no page line for the 404");
        expect(seen.some((l) => l === "missing asset: menus/ico3.png"), "no placeholder line from the game");
        expect(refused >= 2, "the failed fetch was not tried again");
        expect(!seen.some((l) => l === "missing asset: menus/ico4.png"), "the retried file is missing");
      } finally {
        await page.unrouteAll();
      }
    });

    await test("the menu is reached and a player's page fetches only the first screens", async () => {
      const t0 = Date.now();
      await page.goto(base + "index.html?" + SEED.join("&"));
      await page.waitForFunction(() => window.pimkaStartup, null, { timeout: 60000 });
      const s = await page.evaluate(() => window.pimkaStartup);
      const total = JSON.parse(fs.readFileSync(path.join(site, "asset-groups.json"))).files;
      const all = Object.values(total).reduce((a, b) => a + b, 0);
      console.log(`  program running after ${Date.now() - t0} ms; ${s.bytesBeforeMenu} bytes ` +
                  `of assets fetched before it (the tree: ${all})`);
      expect(s.bytesBeforeMenu < all / 10, "the first screen waited for most of the tree");
      await open(["automation", ...SEED]);
      const st = await runAll([...TO_MENU, "state"]);
      expect(st.ok && st.scene === "intro", "not on the menu: " + JSON.stringify(st).slice(0, 200));
    });

    await test("a tile opens its game once its files are fetched", async () => {
      // Where tile3 is, from the automation page; then a player's page, tapped with the mouse.
      const tile = ((await run("find name tile3")).found || [])[0];
      expect(tile, "no tile3");
      const left = (await run("state")).globals.LEFT;
      const opened = Date.now();
      await page.goto(base + "index.html?nosw&prefetch=0&" + SEED.join("&"));
      const scene = () => page.evaluate(() => window.pimkaStartup
          ? Module.UTF8ToString(Module._pimka_scene()) : "");
      await page.waitForFunction(() => window.pimkaStartup &&
          Module.UTF8ToString(Module._pimka_scene()) === "intro", null, { timeout: 120000, polling: 100 });
      console.log(`  a player's page: the menu after ${Date.now() - opened} ms ` +
                  "(the logo and the title play first)");
      await page.waitForTimeout(3000);  // the tiles grow in
      const fetchedBefore = await page.evaluate(() => window.pimkaLoadedGroups().includes("huecos"));
      await page.mouse.click(tile.x - left, tile.y);
      let sawLoading = false;
      const t0 = Date.now();
      while (Date.now() - t0 < 60000 && (await scene()) !== "huecos") {
        sawLoading = sawLoading || await page.evaluate(
            () => !document.getElementById("loading").classList.contains("hidden"));
        await page.waitForTimeout(50);
      }
      const fetchedAfter = await page.evaluate(() => window.pimkaLoadedGroups().includes("huecos"));
      console.log(`  huecos after ${Date.now() - t0} ms; loading picture seen: ${sawLoading}; ` +
                  `its group here before the tap: ${fetchedBefore}, after: ${fetchedAfter}`);
      expect((await scene()) === "huecos", "tile3 opened " + (await scene()));
      expect(!fetchedBefore && fetchedAfter, "the game's files were not fetched on the tap");
      expect(sawLoading, "no loading picture while the game's files came");
      const missing = (await page.evaluate(() => window.pimkaConsole))
          .filter((l) => /^missing asset|^damaged asset/.test(l));
      expect(missing.length === 0, "files missing: " + missing.join("; "));
      // The browser's back gesture is the game's back key: the game goes back to the menu.
      await page.waitForTimeout(1000);
      await page.goBack();
      const t1 = Date.now();
      while (Date.now() - t1 < 20000 && (await scene()) !== "intro") await page.waitForTimeout(100);
      expect((await scene()) === "intro", "after the back gesture the game is on " + (await scene()));
    });

    await test("a turn of the tablet lays the menu out for the new shape", async () => {
      await page.goto(base + "index.html?nosw&" + SEED.join("&"));
      await page.waitForFunction(() => window.pimkaStartup &&
          Module.UTF8ToString(Module._pimka_scene()) === "intro", null, { timeout: 120000, polling: 100 });
      try {
        for (const [w, h, left] of [[1024, 768, 0], [2520, 1080, -360]]) {
          await page.setViewportSize({ width: w, height: h });
          // The new shape, then the metrics computed again for it.
          const laidOut = await page.waitForFunction(([screen, metric]) => {
            const c = window.pimkaConsole, at = c.lastIndexOf(screen);
            return at >= 0 && c.indexOf(metric, at) > at;
          }, [`screen ${w}x${h}`, `LEFT=${left}`], { timeout: 10000, polling: 100 }).then(() => true, () => false);
          expect(laidOut, `${w}x${h}: the metrics were not computed again`);
        }
      } finally {
        await page.setViewportSize({ width: 1280, height: 720 });
      }
    });

    await test("the menu matches the desktop's picture of the same moment", async () => {
      await open(["automation", ...SEED]);
      const shot = await runAll([...TO_MENU, "screenshot /tmp/menu.png"]);
      expect(shot.ok, "screenshot: " + JSON.stringify(shot));
      const web = readPng(Buffer.from(await page.evaluate(() => window.pimkaReadFile("/tmp/menu.png"))));
      const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "pimka-desktop-"));
      const png = path.join(tmp, "menu.png");
      execFileSync(path.join(native, "pimka"),
                   ["--automation", "--seed", "7", "--date", "2026-03-02", "--data-dir", path.join(tmp, "data")],
                   { input: [...TO_MENU, "screenshot " + png, "quit"].join("\n") + "\n",
                     env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
                     stdio: ["pipe", "ignore", "ignore"] });
      const desk = readPng(fs.readFileSync(png));
      if (process.env.PIMKA_WEB_SHOTS) {
        fs.writeFileSync(path.join(process.env.PIMKA_WEB_SHOTS, "web-menu.png"),
                         Buffer.from(await page.evaluate(() => window.pimkaReadFile("/tmp/menu.png"))));
        fs.copyFileSync(png, path.join(process.env.PIMKA_WEB_SHOTS, "desktop-menu.png"));
      }
      expect(web.w === desk.w && web.h === desk.h, `sizes ${web.w}x${web.h} and ${desk.w}x${desk.h}`);
      let differ = 0, maxd = 0;
      for (let i = 0; i < web.px.length; i += 4) {
        let d = 0;
        for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(web.px[i + k] - desk.px[i + k]));
        maxd = Math.max(maxd, d);
        if (d > 8) differ++;
      }
      const share = differ / (web.w * web.h);
      console.log(`  ${differ} of ${web.w * web.h} pixels differ by more than 8 (largest ${maxd})`);
      expect(share < 0.005, `${(100 * share).toFixed(2)} % of the pixels differ`);
    });

    await test("a language chosen in the options survives a reload", async () => {
      await open(["automation", "keep", ...SEED]);
      await runAll(TO_MENU);
      await tapNamed("settings");
      await run("wait 1500");
      expect((await run("state")).overlay === "options", "the options did not open");
      await tapNamed("flag2");
      const before = await runAll(["wait 1000", "state"]);
      const idioma = (s) => JSON.parse(s.prefs.myString).IDIOMA;
      expect(idioma(before) === 2, "flag2 chose " + idioma(before));
      await page.waitForTimeout(500);  // the write-through of the save
      await open(["automation", "keep", ...SEED]);
      const after = await run("state");
      expect(idioma(after) === 2, "after the reload the language is " + idioma(after));
    });

    await test("the game starts offline after one visit", async () => {
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      await open(["automation", ...SEED]);
      await context.setOffline(true);
      try {
        await open(["automation", ...SEED]);
        const st = await runAll(TO_MENU.concat(["state"]));
        expect(st.scene === "intro", "offline: not on the menu");
        await tapNamed("tile3");
        const g = await runAll(["wait 4000", "state"]);
        expect(g.scene === "huecos", "offline: tile3 opened " + g.scene);
      } finally {
        await context.setOffline(false);
      }
    });
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r[1]).length;
  if (failed) console.log(lines.slice(-40).join("\n"));
  console.log(`web tests: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
main().catch((e) => { console.log(e); console.log("web tests: 0 passed, 1 failed"); process.exit(1); });
