// The game's sound in the browser's audio thread: plays the stereo frames the
// game's filling thread writes into a ring in the shared memory
// (src/framework/platform/web/web_audio.h), 128 at a time, and wakes that
// thread when the ring has room for its next chunk. Silence while it is empty.
"use strict";

const kRead = 0;
const kWritten = 1;
const kAsleep = 2;
const kPlaying = 3;
const kMissed = 4;

class VelmoraOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const { memory, header, frames, capacity, low } = options.processorOptions;
    this.header = new Int32Array(memory, header, 5);
    this.frames = new Float32Array(memory, frames, capacity * 2);
    this.mask = capacity - 1;
    this.low = low;
    this.sounding = false;
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    const header = this.header;
    const frames = this.frames;
    const read = Atomics.load(header, kRead);
    const ready = (Atomics.load(header, kWritten) - read) | 0;
    const count = Math.min(left.length, ready);
    for (let i = 0; i < count; i += 1) {
      const at = ((read + i) & this.mask) * 2;
      left[i] = frames[at];
      right[i] = frames[at + 1];
    }
    left.fill(0, count);
    right.fill(0, count);
    Atomics.store(header, kRead, (read + count) | 0);
    // A ring run dry while the game still plays is a gap in its sound (its
    // start, before the first chunk comes, is only later).
    const playing = Atomics.load(header, kPlaying) === 1;
    if (count < left.length && this.sounding && playing) {
      Atomics.add(header, kMissed, left.length - count);
    }
    this.sounding = count > 0 && playing;
    if (ready - count < this.low && Atomics.compareExchange(header, kAsleep, 1, 0) === 1) {
      Atomics.notify(header, kAsleep);
    }
    return true;
  }
}

registerProcessor("velmora-output", VelmoraOutput);
