// The web build's figures, in headless Chromium:
//   node measure.mjs URL
// first frame: from asking for the page to the first picture drawn (median
// of three loads, each with a fresh profile); at rest: the share of a core
// the browser's processes use on the main menu and on a dealt board, with
// the music on and off, the renderer and the audio service (the utility
// process that plays the page's sound) apart; in motion: frames drawn a
// second at 1920x1080 while the board moves.
// CHROMIUM names the browser (a wrapper that pins it to one core, say);
// WEB_BENCH_ONLY=rest measures only the rests, =music only those with music, =quiet
// only those without, =motion only the motion.
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { GamePage, puppeteer, sleep } from "../../tests/web/page.mjs";

const url = process.argv[2];
const restSeconds = Number(process.env.REST_SECONDS || 10);

async function launch(profile, width, height) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    // Sound as after a first click: the tests look at the page without one.
    args: ["--no-sandbox", "--lang=en-US", "--accept-lang=en-US,en", "--disable-gpu",
      "--autoplay-policy=no-user-gesture-required"],
  });
  const page = (await browser.pages())[0];
  await page.setViewport({ width, height });
  return { browser, game: new GamePage(page) };
}

// Every process under the browser's, with its kind (renderer, gpu-process...).
function processTree(root) {
  const parents = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch { /* gone */ }
  }
  const tree = [];
  const add = (pid) => {
    let kind = "browser";
    try {
      const line = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      const match = line.match(/--type=([\w-]+)/);
      if (match) kind = match[1];
      // Of the utility processes, the audio service's time is the page's sound.
      if (/--utility-sub-type=audio\./.test(line)) kind = "audio-service";
    } catch { return; }
    tree.push({ pid, kind });
    for (const [child, parent] of parents) if (parent === pid) add(child);
  };
  add(root);
  return tree;
}

// Nanoseconds on a CPU of all a process's threads.
function cpuNs(pid) {
  let total = 0;
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
    }
  } catch { /* gone */ }
  return total;
}

// Nanoseconds on a CPU of each of the renderers' threads, by the thread's name.
function threadNs(tree) {
  const byName = new Map();
  for (const { pid, kind } of tree) {
    if (kind !== "renderer") continue;
    let tasks = [];
    try { tasks = readdirSync(`/proc/${pid}/task`); } catch { continue; }
    for (const task of tasks) {
      try {
        const name = readFileSync(`/proc/${pid}/task/${task}/comm`, "utf8").trim();
        const ns = Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
        byName.set(`${pid}/${task} ${name}`, ns);
      } catch { /* gone */ }
    }
  }
  return byName;
}

// The share of a core each kind of process used over `seconds`; with the
// renderers' busiest threads (where the page's time goes) in `threads`.
async function shareOver(tree, seconds) {
  const before = tree.map((p) => cpuNs(p.pid));
  const threadsBefore = threadNs(tree);
  await sleep(seconds * 1000);
  const shares = {};
  tree.forEach((p, i) => {
    shares[p.kind] = (shares[p.kind] || 0) + (cpuNs(p.pid) - before[i]) / (seconds * 1e9);
  });
  const threads = {};
  for (const [key, ns] of threadNs(tree)) {
    const name = key.slice(key.indexOf(" ") + 1);
    threads[name] = (threads[name] || 0) + (ns - (threadsBefore.get(key) || 0)) / (seconds * 1e9);
  }
  Object.defineProperty(shares, "threads", { value: threads });
  return shares;
}

function report(what, shares) {
  const total = Object.values(shares).reduce((a, b) => a + b, 0);
  const parts = Object.entries(shares).filter(([, v]) => v > 0)
    .map(([k, v]) => `${k} ${(100 * v).toFixed(2)} %`);
  const page = (shares.renderer || 0) + (shares["audio-service"] || 0);
  console.log(`${what}, 1920x1080: renderer + audio service ${(100 * page).toFixed(2)} % of a core; ` +
    `all ${(100 * total).toFixed(2)} % (${parts.join(", ")})`);
  if (!shares.threads) return;
  const busiest = Object.entries(shares.threads).filter(([, v]) => v >= 0.0005)
    .sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${(100 * v).toFixed(2)} %`);
  console.log(`  renderer by thread: ${busiest.join(", ")}`);
}

async function withProfile(width, height, work) {
  const profile = mkdtempSync(join(tmpdir(), "velmora-bench-"));
  const { browser, game } = await launch(profile, width, height);
  try {
    return await work(browser, game);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const only = process.env.WEB_BENCH_ONLY || "";

if (!only) {
  const firstFrames = [];
  for (let i = 0; i < 3; i += 1) {
    firstFrames.push(await withProfile(1280, 960, (b, game) => game.open(url)));
  }
  firstFrames.sort((a, b) => a - b);
  console.log(`first frame: ${firstFrames[1]} ms (median of ${firstFrames.join(", ")} ms)`);
}

// At rest with a player's settings as the desktop's bench writes them (a
// name, so New Game goes to the mode choice; the music's volume 0 for
// "music off"): written by a first visit, measured in a second, in a browser
// of its own, on the main menu and then on a dealt board.
async function rests(music) {
  const profile = mkdtempSync(join(tmpdir(), "velmora-bench-"));
  try {
    let { browser, game } = await launch(profile, 1920, 1080);
    await game.open(url);
    await game.page.evaluate((volume) => new Promise((resolve) => {
      Module.FS.mkdirTree("/persist/velmora");
      Module.FS.writeFile("/persist/velmora/user.reg", "; Velmora per-user registry\n" +
        "[Software\\\\Orvane Studios\\\\Velmora]\n" +
        `"Options"=hex:${volume},00,00,00,32,00,00,00,00,00,00,00\n` +
        "\"Player Name\"=hex:42,65,6e,63,68,00\n");
      Module.FS.syncfs(false, resolve);
    }), music ? "32" : "00");
    await browser.close();
    ({ browser, game } = await launch(profile, 1920, 1080));
    await game.open(url);
    await sleep(3000);
    const label = music ? "music on" : "music off";
    report(`at rest on the main menu, ${label}`,
      await shareOver(processTree(browser.process().pid), restSeconds));
    if (music) {
      console.log("  " + await game.page.evaluate(() => {
        const context = Module.velmoraPage.audioContext();
        const ms = (s) => (1000 * s).toFixed(0);
        const ring = Module.velmoraPage.audioRing ? Module.velmoraPage.audioRing() : null;
        return `the audio context plays at ${context.sampleRate} Hz; its latency ` +
          `${ms(context.baseLatency)} ms, the output's ${ms(context.outputLatency)} ms` +
          (ring ? `; the ring keeps ${ms(ring.ahead / context.sampleRate)} ms ahead, ` +
            `${ring.missed} frames missed` : "");
      }));
    }
    await game.click(320, 201, 500);  // New Game: the mode choice
    await game.click(235, 341, 0);  // Play
    // The deal falls into place, its specks fade and the banner leaves.
    await sleep(12000);
    if (process.env.WEB_BENCH_SHOTS) {
      await game.screenshot(join(process.env.WEB_BENCH_SHOTS, `board-${label.replace(" ", "-")}.png`));
    }
    report(`at rest on a dealt board, ${label}`,
      await shareOver(processTree(browser.process().pid), restSeconds));
    if (music) {
      const missed = await game.page.evaluate(() =>
        (Module.velmoraPage.audioRing ? Module.velmoraPage.audioRing().missed : "?"));
      console.log(`  frames missed amid the sound since the start: ${missed}`);
    }
    await browser.close();
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}
if (!only || only === "rest" || only === "quiet") await rests(false);
if (!only || only === "rest" || only === "music") await rests(true);

if (!only || only === "motion") await withProfile(1920, 1080, async (browser, game) => {
  await game.open(url);
  await sleep(1000);
  const tree = processTree(browser.process().pid);
  // In motion: a timed game's board falling in and its bar running down.
  await game.click(320, 201);
  await game.page.keyboard.type("Ann");
  await game.page.keyboard.press("Enter");
  await sleep(600);
  await game.click(477, 418);
  await game.click(195, 227);
  await game.page.evaluate(() => {
    const page = Module.velmoraPage;
    const show = page.showPicture;
    window.velmoraFrames = [];
    page.showPicture = () => { window.velmoraFrames.push(performance.now()); show(); };
  });
  await game.click(235, 341, 0);
  const motionBefore = tree.map((p) => cpuNs(p.pid));
  await sleep(4000);
  const renderer = tree.filter((p) => p.kind === "renderer");
  const rendererShare = renderer.reduce((n, p) => n + cpuNs(p.pid) - motionBefore[tree.indexOf(p)], 0) / 4e9;
  const frames = await game.page.evaluate(() => window.velmoraFrames);
  // Frames a second in each whole second after the first frame.
  const seconds = [];
  for (let s = 0; s < 3; s += 1) {
    seconds.push(frames.filter((t) => t >= frames[0] + s * 1000 && t < frames[0] + (s + 1) * 1000).length);
  }
  console.log(`in motion at 1920x1080: ${seconds.join(", ")} frames a second (renderer ${(100 * rendererShare).toFixed(0)} % of a core)`);
  const memory = await game.page.evaluate(() => Module.HEAP8.length / 1048576);
  console.log(`the game's memory: ${memory} MB`);
});
