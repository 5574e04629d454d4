/*
 * Renders notes and drum hits by adding samples into a shared stereo buffer, so voices may overlap
 * and come in any order. The pitched voices pass a wave function to render, which supplies phase,
 * loudness envelope and pan; the drums run loops of their own. Sums may go beyond 1 until
 * normalise rescales the finished mix.
 */
#include "tools/assetgen/audio/synth.h"

#include <algorithm>

namespace assetgen::synth {

void Stereo::normalise(double peak) {
    float top = 0;
    for (std::size_t i = 0; i < frames(); ++i)
        top = std::max({top, std::fabs(left[i]), std::fabs(right[i])});
    // A silent or empty buffer stays as it is; the division below would otherwise be by zero.
    if (top <= 0) return;
    const float k = static_cast<float>(peak / top);
    for (std::size_t i = 0; i < frames(); ++i) {
        left[i] *= k;
        right[i] *= k;
    }
}

double envelope(double t, double attack, double decay, double length) {
    if (t < 0 || t >= length) return 0;
    double v = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    // The release takes at most a quarter of the length. A length of 0.05 gives 0.0125 s, so the
    // fade starts at 0.0375 s; from 0.08 s upward it is 0.02 s.
    const double release = std::min(0.02, length / 4);
    if (t > length - release) v *= (length - t) / release;
    return v;
}

namespace {

// The wave gets the phase in radians and the time in seconds since the tone began, so partials can
// fade at their own rates. Samples past the buffer's end are dropped by add.
template <class Wave>
void render(Stereo& out, int rate, const Tone& t, double attack, double decay, Wave wave) {
    const std::size_t first = static_cast<std::size_t>(t.start * rate);
    const std::size_t count = static_cast<std::size_t>(t.length * rate);
    const double hz = midiHz(t.note);
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / rate;
        const double e = envelope(s, attack, decay, t.length);
        out.add(first + i, t.gain * e * wave(2 * M_PI * hz * s, s), t.pan);
    }
}

}  // namespace

void bell(Stereo& out, int rate, const Tone& t) {
    render(out, rate, t, 0.004, 0.5, [](double p, double s) {
        return std::sin(p) + 0.4 * std::sin(2 * p) * std::exp(-s * 3) +
               0.25 * std::sin(3.01 * p) * std::exp(-s * 6) +
               0.1 * std::sin(4.2 * p) * std::exp(-s * 9);
    });
}

void pluck(Stereo& out, int rate, const Tone& t) {
    render(out, rate, t, 0.003, 0.22, [](double p, double s) {
        const double bright = std::exp(-s * 12);
        return std::sin(p) + (0.5 * std::sin(2 * p) + 0.25 * std::sin(3 * p)) * bright;
    });
}

void pad(Stereo& out, int rate, const Tone& t) {
    // A short pad still gets a swell: 0.6 s long, it rises for 0.2 s and has fallen to about 0.64
    // when the release begins to act.
    const double attack = std::min(0.4, t.length / 3);
    render(out, rate, t, attack, t.length * 1.5, [](double p, double) {
        return 0.5 * (std::sin(p) + std::sin(p * 1.004)) + 0.2 * std::sin(2 * p * 0.998) +
               0.08 * std::sin(3 * p);
    });
}

void bass(Stereo& out, int rate, const Tone& t) {
    render(out, rate, t, 0.008, 0.35, [](double p, double s) {
        return std::sin(p) + 0.3 * std::sin(2 * p) * std::exp(-s * 6);
    });
}

void lead(Stereo& out, int rate, const Tone& t) {
    render(out, rate, t, 0.02, 0.6, [](double p, double s) {
        // The vibrato shifts the phase by up to 0.4 radians at 5.5 Hz, about 2.2 Hz either way at
        // any pitch, and grows in over the first third of a second.
        const double v = p + 0.02 * std::sin(2 * M_PI * 5.5 * s) * std::min(1.0, s * 3) * 20;
        // Odd harmonics falling off: a rounded square.
        return std::sin(v) + std::sin(3 * v) / 5 + std::sin(5 * v) / 14;
    });
}

void kick(Stereo& out, int rate, double start, double gain) {
    const std::size_t first = static_cast<std::size_t>(start * rate);
    double phase = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.25 * rate); ++i) {
        const double s = static_cast<double>(i) / rate;
        // The pitch falls from 135 Hz toward 45 Hz, about 49.5 Hz after 0.1 s. The phase is summed
        // step by step because multiplying the changing pitch by the time would bend it wrongly.
        phase += 2 * M_PI * (45 + 90 * std::exp(-s * 30)) / rate;
        out.add(first + i, gain * envelope(s, 0.002, 0.08, 0.25) * std::sin(phase));
    }
}

// Each sample made advances the caller's noise, even one that lands past the buffer's end, so the
// order of hat and shaker calls sharing a source affects the result.
void hat(Stereo& out, int rate, double start, double gain, Noise& noise) {
    const std::size_t first = static_cast<std::size_t>(start * rate);
    double previous = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.05 * rate); ++i) {
        const double n = noise.next();
        const double high = n - previous;  // a crude high pass
        previous = n;
        out.add(first + i,
                gain * envelope(static_cast<double>(i) / rate, 0.001, 0.012, 0.05) * high, 0.3);
    }
}

void shaker(Stereo& out, int rate, double start, double gain, Noise& noise) {
    const std::size_t first = static_cast<std::size_t>(start * rate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.08 * rate); ++i)
        out.add(first + i,
                gain * envelope(static_cast<double>(i) / rate, 0.02, 0.02, 0.08) * noise.next(),
                -0.3);
}

}  // namespace assetgen::synth
