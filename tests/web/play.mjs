// Plays the web build in headless Chromium as a player would:
//   node play.mjs URL REFERENCE_DIR SHOTS_DIR
// REFERENCE_DIR holds the desktop's headless frames of the same screens
// (velmora_screenshot's start.png, help.png, mode.png, and de/start.png).
// Prints one line a check, and "N passed, N failed" at the end.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

import { cellCenter, readBoard, scoringSwap } from "./board.mjs";
import { differing, GamePage, sleep } from "./page.mjs";

const [url, reference, shots] = process.argv.slice(2);
let passed = 0;
let failed = 0;
function check(name, ok, detail = "") {
  if (ok) passed += 1;
  else failed += 1;
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${detail ? " (" + detail + ")" : ""}`);
  return ok;
}

async function launch(language, profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", `--lang=${language}`, "--autoplay-policy=no-user-gesture-required",
      "--disable-gpu"],
    env: { ...process.env, LANGUAGE: language.replace("-", "_") },
  });
}

async function newGamePage(browser) {
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport({ width: 1280, height: 960 });
  return new GamePage(page);
}

const kScore = [20, 10, 190, 50];  // the score's panel
const kBoard = [184, 7, 184 + 8 * 54, 7 + 8 * 54];

// Waits until the board stands still (foods fallen, sparkles gone).
async function settledBoard(game) {
  let last = await game.pixels();
  for (let i = 0; i < 40; i += 1) {
    await sleep(250);
    const now = await game.pixels();
    if (differing(now, last, kBoard) < 0.002) return now;
    last = now;
  }
  return last;
}

async function englishSession(profile) {
  const browser = await launch("en-US", profile);
  try {
    const game = await newGamePage(browser);
    const firstFrame = await game.open(url);
    console.log(`first frame ${firstFrame} ms after the page was asked for`);
    await sleep(1500);
    const menu = await game.pixels();
    const menuDiff = differing(menu, await game.decodePng(join(reference, "start.png")));
    check("the main menu matches the desktop's frame", menuDiff < 0.01,
      `${(100 * menuDiff).toFixed(2)} % of pixels differ`);
    await game.screenshot(join(shots, "menu.png"));

    await game.click(320, 201);  // New Game
    await game.page.keyboard.type("Ann");
    await sleep(300);
    await game.screenshot(join(shots, "name-entry.png"));
    await game.page.keyboard.press("Enter");
    await sleep(800);
    const helpDiff = differing(await game.pixels(), await game.decodePng(join(reference, "help.png")));
    check("New Game and a typed name open the help", helpDiff < 0.05,
      `${(100 * helpDiff).toFixed(2)} % of pixels differ from the desktop's`);
    await game.screenshot(join(shots, "help.png"));

    await game.click(477, 418);  // the help's OK: the mode choice
    await sleep(400);
    const modeDiff = differing(await game.pixels(), await game.decodePng(join(reference, "mode.png")));
    check("the help's OK opens the mode choice", modeDiff < 0.05,
      `${(100 * modeDiff).toFixed(2)} % of pixels differ from the desktop's`);
    await game.screenshot(join(shots, "mode.png"));
    await game.click(195, 227);  // the timed game
    await game.click(235, 341, 1000);  // Play

    const before = await settledBoard(game);
    await game.screenshot(join(shots, "board.png"));
    const swap = scoringSwap(readBoard(before));
    if (check("the board shows a move that scores", swap !== null)) {
      await game.click(...cellCenter(...swap[0]), 150);
      await game.click(...cellCenter(...swap[1]), 150);
      const after = await settledBoard(game);
      const scoreDiff = differing(after, before, kScore);
      check("the move scores", scoreDiff > 0.01, `score panel ${(100 * scoreDiff).toFixed(1)} % changed`);
      await game.screenshot(join(shots, "scored.png"));
    }

    check("no error in the console", game.errors.length === 0, game.errors.join("; "));
    check("the game said nothing on standard error", game.gameWarnings.length === 0,
      game.gameWarnings.join("; "));
  } finally {
    await browser.close();
  }
}

const profile = mkdtempSync(join(tmpdir(), "velmora-web-"));
try {
  await englishSession(profile);
} catch (error) {
  check("the session ran to its end", false, error.stack);
} finally {
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
