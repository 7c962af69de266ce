// Animation frames a second of the web version in headless Chromium with its software WebGL,
// for the menu's effects loop and the celebration's variant 10 at its peak, for each renderer
// path. Run it pinned to two cores:  taskset -c 0,1 node web/test/web_bench.js SITE_DIR
// Prints one line per path and moment.
"use strict";
const { chromium } = require("playwright-core");
const { launchOptions, freePort } = require("./browser");
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const site = path.resolve(process.argv[2] || "build-web/site");
// --isolated: a build made with -DPIMKA_WEB_THREADS=ON, served with the cross-origin isolation
// headers its shared memory needs (by a small server here), drawing with one and two threads.
const isolated = process.argv.includes("--isolated");
const PATHS = isolated ? [
  ["threaded build, one drawing thread", "&threads=1"],
  ["threaded build, two drawing threads", "&threads=2"],
] : [
  ["the page's own: CPU rasteriser, the frame put on the canvas", ""],
  ["CPU rasteriser, one streaming texture on WebGL", "&renderer=cpu&driver=opengles2"],
  ["SDL_RenderGeometry on WebGL, every quad", "&renderer=sdl&driver=opengles2"],
];

function isolatedServer(port) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".json": "application/json", ".png": "image/png", ".mp3": "audio/mpeg" };
  const srv = require("http").createServer((req, res) => {
    const file = path.join(site, decodeURIComponent(new URL(req.url, "http://x").pathname));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                         "Cross-Origin-Opener-Policy": "same-origin",
                         "Cross-Origin-Embedder-Policy": "require-corp" });
    fs.createReadStream(file).pipe(res);
  });
  srv.listen(port, "127.0.0.1");
  return { kill: () => srv.close() };
}

// Counts animation frames over `ms` in the page.
const countFrames = (page, ms) => page.evaluate((ms) => new Promise((resolve) => {
  let n = 0;
  const t0 = performance.now();
  function tick(t) {
    n++;
    if (t - t0 < ms) requestAnimationFrame(tick); else resolve((1000 * n) / (t - t0));
  }
  requestAnimationFrame(tick);
}), ms);

async function main() {
  const port = await freePort();
  const server = isolated ? isolatedServer(port)
                          : spawn("python3", ["-m", "http.server", String(port), "--bind",
                                              "127.0.0.1", "--directory", site], { stdio: "ignore" });
  await new Promise((r) => setTimeout(r, 500));
  // Chromium: $PIMKA_CHROMIUM, else chromium on PATH (as web_test.js).
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pimka-bench-"));
  const context = await chromium.launchPersistentContext(
      profile, launchOptions({ viewport: { width: 1280, height: 720 } }));
  const page = context.pages()[0] || (await context.newPage());
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  try {
    for (const [name, q] of PATHS) {
      lines.length = 0;
      await page.goto(`http://127.0.0.1:${port}/index.html?nosw&bench=celebration10${q}`);
      await page.waitForFunction(() => window.pimkaStartup, null, { timeout: 60000 });
      const wait = (what, ms) => page.waitForFunction((w) => window[w] !== undefined, what,
                                                      { timeout: ms, polling: 250 })
                                     .then(() => true, () => false);
      // The menu comes after the logo and the title (15 s of the game's own time); its effects
      // loop is measured in the 4 s before the celebration opens over it.
      let menu = NaN, celebration = NaN;
      if (await wait("pimkaBenchMenuAt", 300000)) {
        await page.waitForTimeout(500);
        menu = await countFrames(page, 3000);
        // Variant 10's peak: from 1.5 s to 4 s after it opened (bench/ takes 2.5 to 4.5 s).
        if (await wait("pimkaBenchOpenedAt", 300000)) {
          await page.waitForTimeout(1500);
          celebration = await countFrames(page, 2500);
        }
      }
      const renderer = lines.find((l) => l.startsWith("renderer:")) || "?";
      console.log(`${name} | ${renderer} | menu ${menu.toFixed(1)} fps | ` +
                  `celebration variant 10 ${celebration.toFixed(1)} fps`);
    }
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
main().catch((e) => { console.log(e); process.exit(1); });
