// Driving the game's page: the picture it presented, clicks and keys at
// picture coordinates, and what the console said.
import { readFileSync } from "node:fs";

// For scripts outside this folder (bench/web/), which cannot resolve it.
export { default as puppeteer } from "puppeteer-core";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One line a check; `finish` prints "N passed, N failed" and ends the
// process, failing when any check failed.
let passed = 0;
let failed = 0;
export function check(name, ok, detail = "") {
  if (ok) passed += 1;
  else failed += 1;
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${detail ? " (" + detail + ")" : ""}`);
  return ok;
}
export function finish() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.gameWarnings = [];
    page.on("console", (message) => {
      const text = message.text();
      // Chromium's note that a driven touch came while it still deemed a
      // gesture under way: about the test's synthetic touches, not the game.
      if (/^Ignored attempt to cancel a touch\w+ event with cancelable=false/.test(text)) return;
      if (message.type() === "error") this.errors.push(text);
      // The game's standard error comes as warnings: its own lines are faults.
      else if (message.type() === "warn" && /^velmora:/.test(text)) this.gameWarnings.push(text);
    });
    page.on("pageerror", (error) => this.errors.push("page error: " + error.message));
  }

  // Evaluates `fn(...args)` in the page as a look of the test's own, not as
  // a gesture of the player's (puppeteer's evaluate counts as one, which
  // would let sound start before any click).
  async look(fn, ...args) {
    if (!this.client) this.client = await this.page.createCDPSession();
    const { result, exceptionDetails } = await this.client.send("Runtime.evaluate", {
      expression: `(${fn})(...${JSON.stringify(args)})`, awaitPromise: true, returnByValue: true,
      userGesture: false });
    if (exceptionDetails) {
      throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    }
    return result.value;
  }

  // Until `fn` gives true (looked at every `every` ms, for at most `timeout`).
  async until(fn, { timeout = 30000, every = 50 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.look(fn).catch(() => false)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
      await sleep(every);
    }
  }

  async open(url) {
    const started = Date.now();
    await this.page.goto(url, { waitUntil: "load" });
    await this.until(() => document.body.dataset.state === "playing", { timeout: 60000 });
    // The first frame: the picture is no longer blank.
    await this.until(() => {
      const p = Module.velmoraPage.picture;
      const data = p.getContext("2d").getImageData(0, 0, p.width, p.height).data;
      for (let i = 0; i < data.length; i += 4 * 97) if (data[i] || data[i + 1] || data[i + 2]) return true;
      return false;
    }, { timeout: 60000, every: 20 });
    const firstFrame = Date.now() - started;
    await this.settled();
    return firstFrame;
  }

  // Until the pictures of the scale the canvas needs have come (or failed)
  // and the game presents at the scale it then takes.
  async settled() {
    await this.until(() => Module.velmoraPage.scaleState.asked, { every: 20 });
    await this.look(() => Module.velmoraPage.scaleState.done.then(() => true));
    await this.until(() => {
      const state = Module.velmoraPage.scaleState;
      const scale = state.fetched.includes(state.wanted) ? state.wanted : 1;
      return Module.velmoraPage.picture.width === 640 * scale;
    });
  }

  // The scale the game presents at: its frame is 640 by 480 times it.
  async scale() {
    return this.look(() => Module.velmoraPage.picture.width / 640);
  }

  async box() {
    return (await this.page.$("#canvas")).boundingBox();
  }

  async at(x, y) {
    const b = await this.box();
    return [b.x + (x + 0.5) * b.width / 640, b.y + (y + 0.5) * b.height / 480];
  }

  async click(x, y, settle = 400) {
    const [px, py] = await this.at(x, y);
    await this.page.mouse.click(px, py);
    await sleep(settle);
  }

  async tap(x, y, settle = 400) {
    const [px, py] = await this.at(x, y);
    await this.page.touchscreen.tap(px, py);
    await sleep(settle);
  }

  // A finger put down at one point and moved to another before it lifts.
  async swipe(x0, y0, x1, y1, settle = 400) {
    const [ax, ay] = await this.at(x0, y0);
    const [bx, by] = await this.at(x1, y1);
    const touch = this.page.touchscreen;
    await touch.touchStart(ax, ay);
    for (let i = 1; i <= 5; i += 1) {
      await touch.touchMove(ax + (bx - ax) * i / 5, ay + (by - ay) * i / 5);
      await sleep(16);
    }
    await touch.touchEnd();
    await sleep(settle);
  }

  // The presented picture's RGBA bytes, 640 by 480: a frame of a larger
  // scale reduced to it, each pixel the mean of those it covers.
  async pixels() {
    const bytes = await this.page.evaluate(() => {
      const p = Module.velmoraPage.picture;
      const scale = p.width / 640;
      const data = p.getContext("2d").getImageData(0, 0, p.width, p.height).data;
      let out = data;
      if (scale > 1) {
        out = new Uint8Array(640 * 480 * 4);
        const n = scale * scale;
        for (let y = 0; y < 480; y += 1) {
          for (let x = 0; x < 640; x += 1) {
            for (let c = 0; c < 4; c += 1) {
              let sum = 0;
              for (let dy = 0; dy < scale; dy += 1) {
                const row = ((y * scale + dy) * p.width + x * scale) * 4 + c;
                for (let dx = 0; dx < scale; dx += 1) sum += data[row + dx * 4];
              }
              out[(y * 640 + x) * 4 + c] = Math.round(sum / n);
            }
          }
        }
      }
      let text = "";
      for (let i = 0; i < out.length; i += 8192) {
        text += String.fromCharCode.apply(null, out.subarray(i, i + 8192));
      }
      return btoa(text);
    });
    return new Uint8Array(Buffer.from(bytes, "base64"));
  }

  // The presented frame as it is, at its scale: { width, height, data }.
  async frame() {
    const [width, height, bytes] = await this.page.evaluate(() => {
      const p = Module.velmoraPage.picture;
      const data = p.getContext("2d").getImageData(0, 0, p.width, p.height).data;
      let text = "";
      for (let i = 0; i < data.length; i += 8192) {
        text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
      }
      return [p.width, p.height, btoa(text)];
    });
    return { width, height, data: new Uint8Array(Buffer.from(bytes, "base64")) };
  }

  // A PNG file's RGBA bytes, decoded by the browser.
  async decodePng(path) {
    const url = "data:image/png;base64," + readFileSync(path).toString("base64");
    const bytes = await this.page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const c = document.createElement("canvas");
      c.width = image.width;
      c.height = image.height;
      const context = c.getContext("2d");
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, c.width, c.height).data;
      let text = "";
      for (let i = 0; i < data.length; i += 8192) {
        text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
      }
      return btoa(text);
    }, url);
    return new Uint8Array(Buffer.from(bytes, "base64"));
  }

  async screenshot(path) {
    await this.page.screenshot({ path });
  }
}

// The share of pixels that differ by more than `tolerance` in any channel,
// within the rectangle [x0, x1) by [y0, y1) of pictures `width` wide.
export function differing(a, b, [x0, y0, x1, y1] = [0, 0, 640, 480], tolerance = 8, width = 640) {
  let count = 0;
  for (let y = y0; y < y1; y += 1) {
    for (let x = x0; x < x1; x += 1) {
      const i = (y * width + x) * 4;
      if (Math.abs(a[i] - b[i]) > tolerance || Math.abs(a[i + 1] - b[i + 1]) > tolerance ||
          Math.abs(a[i + 2] - b[i + 2]) > tolerance) count += 1;
    }
  }
  return count / ((x1 - x0) * (y1 - y0));
}

// The mean difference of two 640 by 480 pictures, in levels of a channel.
export function meanDifference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; i += 4) {
    sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
  }
  return sum / (a.length / 4 * 3);
}
