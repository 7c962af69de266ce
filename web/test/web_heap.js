// The web version's memory over rounds of every game: an automation page in headless Chromium
// opens each main tile in turn (a level page's first level), plays a few seconds and goes back
// to the menu, round after round, printing the WebAssembly memory (which only grows: the
// high-water mark) and the program's heap in use. Usage:
//   node web/test/web_heap.js SITE_DIR [ROUNDS]
"use strict";
const { chromium } = require("playwright-core");
const { launchOptions, freePort } = require("./browser");
const { spawn } = require("child_process");
const path = require("path");

const site = path.resolve(process.argv[2] || "build-web/site");
const rounds = Number(process.argv[3] || 10);

async function main() {
  const port = await freePort();
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1",
                                   "--directory", site], { stdio: "ignore" });
  await new Promise((r) => setTimeout(r, 800));
  const browser = await chromium.launch(launchOptions());
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    await page.goto(`http://127.0.0.1:${port}/index.html?nosw&automation&seed=7&date=2026-03-02`);
    await page.waitForFunction(() => typeof window.pimkaAutomation === "function", null,
                               { timeout: 120000 });
    const run = (line) => page.evaluate((l) => window.pimkaAutomation(l), line);
    const back = async () => { await run("key back down"); await run("key back up"); await run("wait 2500"); };
    await run("wait 15000");  // the logo and the title, to the menu
    const tiles = [];
    for (let t = 1; t <= 13; t++) tiles.push((await run("find name tile" + t)).found[0]);
    for (let r = 1; r <= rounds; r++) {
      for (const tile of tiles) {
        await run(`tap ${tile.x} ${tile.y}`);
        await run("wait 1500");
        if ((await run("state")).scene === "intro") {  // a level page: its first level
          const level = (await run("find name level1")).found || [];
          if (level.length) await run(`tap ${level[0].x} ${level[0].y}`);
        }
        await run("wait 3000");
        await back();
        if ((await run("state")).scene !== "intro") await back();
      }
      const [memory, inUse] = await page.evaluate(
          () => [Module.HEAP8.buffer.byteLength, Module._pimka_heap_in_use()]);
      console.log(`round ${r}: WebAssembly memory ${(memory / 1048576).toFixed(1)} MB, ` +
                  `heap in use ${(inUse / 1048576).toFixed(1)} MB`);
    }
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
