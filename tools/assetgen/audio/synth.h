// Small building blocks of our synthesis: a stereo buffer of float samples
// and a few voices that add themselves into it.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen::synth {

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t frames) : left(frames, 0.f), right(frames, 0.f) {}
    std::size_t frames() const { return left.size(); }
    // Adds a sample, panned from -1 (left) to 1 (right).
    void add(std::size_t i, double v, double pan = 0) {
        if (i >= frames()) return;
        left[i] += static_cast<float>(v * std::sqrt(0.5 * (1 - pan)));
        right[i] += static_cast<float>(v * std::sqrt(0.5 * (1 + pan)));
    }
    // Scales so the loudest sample peaks at `peak`.
    void normalise(double peak);
};

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Attack, then an exponential decay of `decay` seconds per factor e, and a
// short linear release at `length` so nothing clicks.
double envelope(double t, double attack, double decay, double length);

// A deterministic noise source, so every build makes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

struct Tone {
    double start = 0;   // seconds
    double length = 0;  // seconds
    double note = 60;   // MIDI note, fractions allowed
    double gain = 0.3;
    double pan = 0;
};

// Voices. Each adds one tone to the buffer at the given sample rate.
void bell(Stereo& out, int rate, const Tone& t);   // sine partials, long ring
void pluck(Stereo& out, int rate, const Tone& t);  // bright attack, quick decay
void pad(Stereo& out, int rate, const Tone& t);    // slow, detuned, soft
void bass(Stereo& out, int rate, const Tone& t);   // round low tone
void lead(Stereo& out, int rate, const Tone& t);   // soft square with vibrato
void kick(Stereo& out, int rate, double start, double gain);
void hat(Stereo& out, int rate, double start, double gain, Noise& noise);
void shaker(Stereo& out, int rate, double start, double gain, Noise& noise);

}  // namespace assetgen::synth
