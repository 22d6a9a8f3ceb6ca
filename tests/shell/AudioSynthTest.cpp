/*
 * Checks the generated clips by measuring their samples: the peak, the largest jump between
 * neighbours and the values at both ends. Loops are judged by how well their end meets their
 * start, effects by how quietly they begin and finish.
 */
#include "shell/AudioSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orbavel {
namespace {

int largestStep(const std::vector<std::int16_t>& s) {
    int largest = 0;
    // Samples are widened to int before subtracting, so even a jump from -32768 to 32767 gives
    // 65535 without overflow. Fewer than two samples give 0.
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

int peak(const std::vector<std::int16_t>& s) {
    int loudest = 0;
    // Widening first lets -32768 become 32768, which does not fit in 16 bits.
    for (auto v : s) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    return loudest;
}

TEST(AudioSynth, ClipsHaveTheirNamesLengthsAndAudibleLevels) {
    struct Row { AudioClip clip; const char* name; float seconds; };
    const Row rows[] = {
        {AudioSynth::backgroundMenus(), "background_menus", 16.0f},
        {AudioSynth::backgroundInGame(), "background_in_game", 24.0f},
        {AudioSynth::buttonClick(), "button_click", 0.04f},
        {AudioSynth::upgradeUnlock(), "upgrade_unlock", 0.9f},
        {AudioSynth::gameOver(), "game_over", 1.2f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.clip.name, row.name);
        EXPECT_EQ(row.clip.sampleRate, AudioSynth::SAMPLE_RATE);
        EXPECT_NEAR(row.clip.lengthSeconds(), row.seconds, 0.001f);
        const int loudest = peak(*row.clip.samples);
        // Multiplying before dividing keeps the integer bounds accurate: they are 13106 here and
        // 26213 below, so a peak of 20000 passes.
        EXPECT_GT(loudest, 32767 * 4 / 10);  // normalised: clearly audible
        EXPECT_LT(loudest, 32767 * 8 / 10);  // with headroom for effects over the music
    }
}

TEST(AudioSynth, AmbientLoopsJoinWithoutAClick) {
    for (const AudioClip& loop : {AudioSynth::backgroundMenus(), AudioSynth::backgroundInGame()}) {
        SCOPED_TRACE(loop.name);
        const auto& s = *loop.samples;
        // The seam from the last sample back to the first is no larger than any step inside the loop.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep(s));
        // A pad, not noise: neighbouring samples stay close.
        EXPECT_LT(largestStep(s), 4000);
    }
}

TEST(AudioSynth, EffectsStartSoftlyAndFadeOut) {
    for (const AudioClip& effect : {AudioSynth::buttonClick(), AudioSynth::upgradeUnlock(), AudioSynth::gameOver()}) {
        SCOPED_TRACE(effect.name);
        const auto& s = *effect.samples;
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 200);
        // The limit scales with the clip: a peak of 20000 requires the last sample to be below
        // 2000 in size.
        EXPECT_LT(std::abs(static_cast<int>(s.back())), peak(s) / 10);
    }
}

}  // namespace
}  // namespace orbavel
