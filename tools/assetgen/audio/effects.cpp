// The five sound effects: short, soft and in one key (C major), so that
// they sit well over any of the music tracks.
#include <cmath>

#include "tools/assetgen/audio/audio.h"
#include "tools/assetgen/audio/synth.h"
#include "tools/assetgen/audio/wav_writer.h"

namespace assetgen {

namespace {

using synth::Stereo;
using synth::Tone;

// The volume slider's tick: a short, round blip.
Stereo adjust() {
    Stereo s(static_cast<std::size_t>(0.16 * kRate));
    synth::pluck(s, kRate, Tone{0, 0.16, 84, 0.5, 0});
    synth::bell(s, kRate, Tone{0, 0.12, 96, 0.12, 0});
    s.normalise(0.7);
    return s;
}

// A bite: a falling chirp with a puff of noise, then a small bubbly pop.
Stereo eat() {
    const double length = 0.26;
    Stereo s(static_cast<std::size_t>(length * kRate));
    synth::Noise noise(7);
    double phase = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 220 + 520 * std::exp(-t * 18);
        phase += 2 * M_PI * hz / kRate;
        const double tone = std::sin(phase) * synth::envelope(t, 0.004, 0.06, length);
        const double puff = noise.next() * synth::envelope(t, 0.002, 0.02, 0.08) * 0.5;
        s.add(i, 0.6 * tone + puff);
    }
    synth::pluck(s, kRate, Tone{0.07, 0.15, 88, 0.25, 0.2});
    s.normalise(0.75);
    return s;
}

// A rising arpeggio that lands on a held chord.
Stereo levelComplete() {
    const double length = 1.8;
    Stereo s(static_cast<std::size_t>(length * kRate));
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        const double start = i * 0.09;
        synth::bell(s, kRate, Tone{start, length - start, notes[i], 0.3, -0.4 + 0.2 * i});
    }
    for (double n : {60.0, 64.0, 67.0}) synth::pad(s, kRate, Tone{0.36, length - 0.36, n, 0.12, 0});
    s.normalise(0.8);
    return s;
}

// A button's press: a very short, soft tick with a breath of noise, quieter
// than the other effects so that it never tires.
Stereo click() {
    const double length = 0.06;
    Stereo s(static_cast<std::size_t>(length * kRate));
    synth::Noise noise(11);
    double phase = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * M_PI * (1400 - 600 * t / length) / kRate;
        const double tick = std::sin(phase) * synth::envelope(t, 0.001, 0.012, length);
        const double breath = noise.next() * synth::envelope(t, 0.0005, 0.004, 0.01) * 0.3;
        s.add(i, 0.7 * tick + breath);
    }
    s.normalise(0.35);
    return s;
}

// Two bright notes calling the player to the board.
Stereo levelBegin() {
    const double length = 0.9;
    Stereo s(static_cast<std::size_t>(length * kRate));
    synth::bell(s, kRate, Tone{0, 0.5, 79, 0.35, -0.2});
    synth::bell(s, kRate, Tone{0.14, length - 0.14, 84, 0.4, 0.2});
    synth::pluck(s, kRate, Tone{0.14, 0.3, 72, 0.2, 0});
    s.normalise(0.75);
    return s;
}

}  // namespace

bool writeEffects(const std::filesystem::path& folder) {
    return writeWav(folder / "adjustsound.wav", adjust(), kRate) &&
           writeWav(folder / "eat.wav", eat(), kRate) &&
           writeWav(folder / "levelcomplete.wav", levelComplete(), kRate) &&
           writeWav(folder / "levelbegin.wav", levelBegin(), kRate) &&
           writeWav(folder / "click.wav", click(), kRate);
}

}  // namespace assetgen
