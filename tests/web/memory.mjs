// The web build given a picture archive that asks for more memory than the
// page has: the game must end with its message, as on the desktop, not
// abort in the middle of reading it.
//   node memory.mjs URL
// Prints one line a check, and "N passed, N failed" at the end.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

import { check, finish, sleep } from "./page.mjs";

const url = process.argv[2];
// Little-endian words, as the archives store them.
function words(values) {
  const bytes = Buffer.alloc(4 * values.length);
  values.forEach((v, i) => bytes.writeUInt32LE(v >>> 0, 4 * i));
  return bytes;
}

// An archive of `count` 4096 by 4096 8-bit pictures (16 MB of pixels each),
// each packed into nothing at all, and a tail of zeros long enough that the
// reader's budget (a multiple of the bytes still to come) lets them be read:
// together more than the page's memory may ever grow to (1 GB).
function greedyArchive(count) {
  const side = 4096;
  const block = Buffer.concat([
    words([0x39041125, 1, 1]),
    words([40, side, side]), Buffer.from([1, 0, 8, 0]), words([0, 0, 0, 0, 0, 0]),
    words([0]),  // no colours
    words([side, side]),  // rows, stride
    words([0, 0]),  // nothing unpacked from no packed bytes
  ]);
  const record = Buffer.concat([words([5, 1, 1, 1, 0x00112233, 7, 1, 0, 1]), block]);
  const directory = [1, count];
  let offset = 8 + 24 * count;
  for (let i = 0; i < count; i += 1) {
    directory.push(offset, 1, 0, 0, 0, 0);
    offset += record.length;
  }
  const records = Array.from({ length: count }, () => record);
  return Buffer.concat([words(directory), ...records, Buffer.alloc(24 << 20)]);
}

const profile = mkdtempSync(join(tmpdir(), "velmora-web-memory-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--lang=en-US", "--accept-lang=en-US,en", "--disable-gpu"],
});
try {
  const page = (await browser.pages())[0];
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  await page.setRequestInterception(true);
  const archive = greedyArchive(72);
  page.on("request", (request) => {
    if (new URL(request.url()).pathname.endsWith("/res/images.dat")) {
      request.respond({ status: 200, contentType: "application/octet-stream", body: archive,
        headers: { "Cross-Origin-Resource-Policy": "same-origin" } });
    } else {
      request.continue();
    }
  });
  // files.json gives the progress bar the real archive's size; the page
  // takes what comes.
  await page.goto(url, { waitUntil: "load" });
  let shown = "";
  for (let i = 0; i < 300 && !shown; i += 1) {
    await sleep(100);
    shown = await page.evaluate(() => (document.body.classList.contains("message")
      ? document.getElementById("message-text").textContent : ""));
  }
  await sleep(300);
  check("an archive asking for more memory than there is ends with the game's message",
    shown !== "", shown.slice(0, 80));
  const said = lines.find((line) => /images\.dat asks for more memory than there is/.test(line));
  check("the game says what the archive asked for", !!said, said || lines.slice(-3).join(" | "));
  const aborted = lines.filter((line) => /abort|RuntimeError|page error/i.test(line));
  check("nothing aborts", aborted.length === 0, aborted.slice(0, 2).join(" | "));
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
finish();
