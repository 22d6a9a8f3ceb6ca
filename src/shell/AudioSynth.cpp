#include "shell/AudioSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace orbavel {

namespace {
constexpr double TWO_PI = 2.0 * std::numbers::pi;

double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

AudioClip toClip(std::string name, const std::vector<float>& mix, float peak) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = AudioSynth::SAMPLE_RATE;
    clip.channels = 1;
    float loudest = 0.0f;
    for (float v : mix) loudest = std::max(loudest, std::abs(v));
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    auto samples = std::make_shared<std::vector<std::int16_t>>(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        (*samples)[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32767.0f));
    }
    clip.samples = std::move(samples);
    return clip;
}

// A loop of `seconds` whose chords take turns: chord k sounds loudest at k / count of the loop,
// weights are periodic and sum to one, so the pad breathes from chord to chord.
struct Pad {
    double seconds;
    std::vector<std::vector<int>> chords;  // MIDI notes
    std::vector<float> render() const {
        const int total = static_cast<int>(seconds * AudioSynth::SAMPLE_RATE);
        // One cycle of sine over the whole loop: a partial of n cycles per loop reads entry n·i mod total.
        std::vector<float> sine(static_cast<std::size_t>(total));
        for (int j = 0; j < total; ++j) sine[static_cast<std::size_t>(j)] = static_cast<float>(std::sin(TWO_PI * j / total));
        struct Partial { std::int64_t cycles; float level; };
        std::vector<std::vector<Partial>> chordPartials;
        for (const auto& chord : chords) {
            auto& partials = chordPartials.emplace_back();
            for (int note : chord) {
                // A soft organ tone whose partials are rounded to whole cycles per loop.
                for (const auto& [harmonic, level] : {std::pair{1.0, 1.0f}, {2.0, 0.25f}, {3.0, 0.08f}}) {
                    partials.push_back({std::llround(noteFrequency(note) * harmonic * seconds), level});
                }
            }
        }
        std::vector<float> mix(static_cast<std::size_t>(total), 0.0f);
        const std::size_t count = chords.size();
        std::vector<double> weights(count);
        for (int i = 0; i < total; ++i) {
            const double position = static_cast<double>(i) / total;  // 0..1 through the loop
            double sum = 0.0;
            for (std::size_t k = 0; k < count; ++k) {
                const double c = 0.5 * (1.0 + std::cos(TWO_PI * (position - (k + 0.5) / count)));
                const double c2 = c * c;
                weights[k] = c2 * c2 * c2;  // sharpens each chord's turn
                sum += weights[k];
            }
            double value = 0.0;
            for (std::size_t k = 0; k < count; ++k) {
                const double w = weights[k] / sum;
                if (w < 1e-4) continue;
                for (const Partial& p : chordPartials[k]) value += w * p.level * sine[static_cast<std::size_t>((p.cycles * i) % total)];
            }
            mix[static_cast<std::size_t>(i)] = static_cast<float>(value);
        }
        return mix;
    }
};

// A struck tone: a partial set with an exponential fade, starting at `start` seconds.
void addBell(std::vector<float>& mix, double start, double frequency, double decay, double level) {
    const int first = static_cast<int>(start * AudioSynth::SAMPLE_RATE);
    for (std::size_t i = static_cast<std::size_t>(first); i < mix.size(); ++i) {
        const double t = static_cast<double>(i - first) / AudioSynth::SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.004);  // 4 ms, no click at the onset
        const double envelope = attack * std::exp(-t / decay) * level;
        mix[i] += static_cast<float>(envelope * (std::sin(TWO_PI * frequency * t) +
                                                 0.35 * std::sin(TWO_PI * 2.76 * frequency * t) * std::exp(-t / 0.08)));
    }
}

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * AudioSynth::SAMPLE_RATE), 0.0f);
}
}  // namespace

AudioClip AudioSynth::backgroundMenus() {
    const Pad pad{16.0, {{45, 57, 60, 64}, {41, 57, 60, 65}, {48, 55, 60, 64}, {43, 55, 59, 62}}};
    return toClip("background_menus", pad.render(), 0.45f);
}

AudioClip AudioSynth::backgroundInGame() {
    const Pad swells{24.0, {{38, 50, 57, 62, 65}, {34, 50, 58, 62, 65}, {31, 50, 55, 58, 62}, {33, 49, 57, 61, 64}}};
    std::vector<float> mix = swells.render();
    // A low drone on D under everything, breathing twice per loop.
    const int total = static_cast<int>(mix.size());
    const double droneCycles = std::round(noteFrequency(26) * 24.0);
    for (int i = 0; i < total; ++i) {
        const double position = static_cast<double>(i) / total;
        const double breathe = 0.75 + 0.25 * std::cos(TWO_PI * 2.0 * position);
        mix[static_cast<std::size_t>(i)] += static_cast<float>(1.2 * breathe * std::sin(TWO_PI * droneCycles * position));
    }
    return toClip("background_in_game", mix, 0.45f);
}

AudioClip AudioSynth::buttonClick() {
    std::vector<float> mix = silence(0.04);
    addBell(mix, 0.0, 1800.0, 0.006, 1.0);
    addBell(mix, 0.0, 900.0, 0.01, 0.5);
    return toClip("button_click", mix, 0.6f);
}

AudioClip AudioSynth::upgradeUnlock() {
    std::vector<float> mix = silence(0.9);
    const std::array<int, 4> arpeggio = {72, 76, 79, 84};  // C E G C
    for (std::size_t k = 0; k < arpeggio.size(); ++k) {
        addBell(mix, 0.08 * static_cast<double>(k), noteFrequency(arpeggio[k]), 0.25, 1.0);
    }
    return toClip("upgrade_unlock", mix, 0.7f);
}

AudioClip AudioSynth::gameOver() {
    std::vector<float> mix = silence(1.2);
    const std::array<int, 3> falling = {67, 63, 60};  // G Eb C
    for (std::size_t k = 0; k < falling.size(); ++k) {
        addBell(mix, 0.22 * static_cast<double>(k), noteFrequency(falling[k]), 0.35, 1.0);
    }
    return toClip("game_over", mix, 0.7f);
}

}  // namespace orbavel
