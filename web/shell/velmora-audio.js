// The game's sound in the browser's audio thread: plays the stereo frames the
// game's filling thread writes into a ring in the shared memory
// (src/framework/platform/web/web_audio.h), 128 at a time, and wakes that
// thread when the ring runs low. Silence while it is empty.
"use strict";

const kRead = 0;
const kWritten = 1;
const kAsleep = 2;

class VelmoraOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const { memory, header, frames, capacity, low } = options.processorOptions;
    this.header = new Int32Array(memory, header, 3);
    this.frames = new Float32Array(memory, frames, capacity * 2);
    this.mask = capacity - 1;
    this.low = low;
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
    if (ready - count < this.low && Atomics.compareExchange(header, kAsleep, 1, 0) === 1) {
      Atomics.notify(header, kAsleep);
    }
    return true;
  }
}

registerProcessor("velmora-output", VelmoraOutput);
