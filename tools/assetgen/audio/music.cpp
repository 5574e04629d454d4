// The three music tracks: short loops composed here from a chord plan, a
// seeded melody that repeats its phrases, and a handful of voices. The menu
// is calm and slow; the first game track bright and bouncy; the second a
// playful minor tune.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/assetgen/audio/audio.h"
#include "tools/assetgen/audio/ogg_writer.h"
#include "tools/assetgen/audio/synth.h"

namespace assetgen {

namespace {

using synth::Stereo;
using synth::Tone;

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

struct Song {
    const char* file;
    double bpm;
    int tonic;  // MIDI note of the key's tonic, middle octave
    std::array<int, 7> scale;
    std::vector<int> chords;  // scale degree of each bar's chord
    std::uint32_t seed;
    bool drums;
    bool arpeggio;
    void (*melodyVoice)(Stereo&, int, const Tone&);
};

// The MIDI note of scale degree `d` (may be negative or above 6).
int noteOf(const Song& s, int d) {
    const int octave = (d >= 0 ? d / 7 : (d - 6) / 7);
    return s.tonic + 12 * octave + s.scale[static_cast<std::size_t>(d - 7 * octave)];
}

// Rhythms of one bar in eighth notes; 0 is a rest of one eighth.
const std::vector<std::vector<int>> kRhythms = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 2, 1, 1, 2}, {4, 2, 2}, {2, 0, 1, 1, 2, 0},
};

struct Note {
    double beat, beats;
    int degree;
};

// One bar of melody over chord degree `chord`, walking from `last`.
std::vector<Note> bar(int chord, int& last, synth::Noise& rng) {
    const auto& rhythm = kRhythms[static_cast<std::size_t>((rng.next() + 1) * 3) % kRhythms.size()];
    std::vector<Note> notes;
    double at = 0;
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
        if (rhythm[i] == 0) {
            at += 0.5;
            continue;
        }
        int d = last + static_cast<int>(rng.next() * 2.5);
        // Strong beats land on a tone of the chord.
        if (static_cast<int>(at * 2) % 4 == 0) {
            int best = d, bestDistance = 99;
            for (int k = -7; k <= 14; ++k)
                if (((k - chord) % 7 + 7) % 7 % 2 == 0 && ((k - chord) % 7 + 7) % 7 != 6 &&
                    std::abs(k - d) < bestDistance)
                    best = k, bestDistance = std::abs(k - d);
            d = best;
        }
        d = std::clamp(d, 0, 11);
        notes.push_back({at, rhythm[i] * 0.5, d});
        last = d;
        at += rhythm[i] * 0.5;
    }
    return notes;
}

Stereo render(const Song& s) {
    const double beat = 60.0 / s.bpm;
    const double barLength = 4 * beat;
    const int bars = static_cast<int>(s.chords.size());
    const double loop = bars * barLength;
    const double tail = 3.0;
    Stereo out(static_cast<std::size_t>((loop + tail) * kRate));
    synth::Noise rng(s.seed), noise(s.seed + 1);

    // Phrases of four bars: the second phrase of each eight repeats the
    // first with a new ending, so the tune is remembered.
    std::vector<std::vector<Note>> melody(static_cast<std::size_t>(bars));
    int last = 4;
    for (int b = 0; b < bars; ++b) {
        if (b % 8 >= 4 && b % 8 != 7)
            melody[b] = melody[b - 4];
        else
            melody[b] = bar(s.chords[b], last, rng);
    }
    if (!melody.empty()) melody.back().back().degree = 7;  // home on the tonic

    for (int b = 0; b < bars; ++b) {
        const double t0 = b * barLength;
        const int chord = s.chords[b];
        for (int k = 0; k < 3; ++k)  // the chord, held
            synth::pad(
                out, kRate,
                Tone{t0, barLength * 1.05, noteOf(s, chord + 2 * k) - 12.0, 0.07, -0.5 + 0.5 * k});
        for (int q = 0; q < 4; ++q) {  // bass on every beat, root and fifth
            const int d = chord + (q % 2 ? 4 : 0);
            synth::bass(out, kRate, Tone{t0 + q * beat, beat * 0.9, noteOf(s, d) - 24.0, 0.22, 0});
        }
        if (s.arpeggio)
            for (int e = 0; e < 8; ++e) {
                const int steps[] = {0, 2, 4, 7, 4, 2, 4, 7};
                synth::pluck(
                    out, kRate,
                    Tone{t0 + e * beat / 2, beat, static_cast<double>(noteOf(s, chord + steps[e])),
                         0.1, (e % 2 ? 0.4 : -0.4)});
            }
        for (const Note& n : melody[b])
            s.melodyVoice(
                out, kRate,
                Tone{t0 + n.beat * beat, n.beats * beat, noteOf(s, n.degree) + 12.0, 0.16, 0.1});
        if (s.drums)
            for (int e = 0; e < 8; ++e) {
                const double t = t0 + e * beat / 2;
                if (e == 0 || e == 4 || (e == 5 && b % 2)) synth::kick(out, kRate, t, 0.45);
                synth::hat(out, kRate, t, e % 2 ? 0.05 : 0.09, noise);
                if (e == 2 || e == 6) synth::shaker(out, kRate, t, 0.08, noise);
            }
    }

    // Fold what rings past the end into the beginning: the loop is seamless.
    const std::size_t length = static_cast<std::size_t>(loop * kRate);
    Stereo looped(length);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        looped.left[i % length] += out.left[i];
        looped.right[i % length] += out.right[i];
    }
    // A gentle saturation lifts the quiet parts against the drum peaks.
    looped.normalise(1.4);
    for (std::size_t i = 0; i < length; ++i) {
        looped.left[i] = std::tanh(looped.left[i]);
        looped.right[i] = std::tanh(looped.right[i]);
    }
    looped.normalise(0.85);
    return looped;
}

}  // namespace

bool writeMusic(const std::filesystem::path& folder) {
    const Song songs[] = {
        {"menumusic.ogg",
         84,
         60,
         kMajor,
         {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 0},
         11,
         false,
         true,
         synth::bell},
        {"gamemusic1.ogg",
         120,
         67,
         kMajor,
         {0, 4, 5, 3, 0, 4, 5, 3, 5, 3, 0, 4, 5, 3, 1, 4, 0, 4, 5, 3, 0, 4, 3, 0},
         23,
         true,
         false,
         synth::pluck},
        {"gamemusic2.ogg",
         108,
         57,
         kMinor,
         {0, 5, 2, 6, 0, 5, 2, 6, 3, 0, 5, 4, 3, 6, 2, 4, 0, 5, 2, 6, 3, 4, 0, 0},
         37,
         true,
         true,
         synth::lead},
    };
    for (const Song& s : songs)
        if (!writeOgg(folder / s.file, render(s), kRate)) return false;
    return true;
}

}  // namespace assetgen
