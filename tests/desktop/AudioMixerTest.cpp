/*
 * Mixes clips of constant samples and checks the output frame by frame. Output is interleaved
 * stereo, so frame n sits at out[2n] and out[2n + 1]. Each mix call moves the playing clips
 * forward, so isPlaying after it tells whether a clip has run out. The low sample rates keep the
 * expected frames easy to count.
 */
#include "desktop/AudioMixer.h"

#include <gtest/gtest.h>

namespace orbavel::desktop {
namespace {

AudioClip constantClip(std::int16_t value, int frames, int rate = 100, int channels = 1) {
    AudioClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    clip.samples = std::make_shared<std::vector<std::int16_t>>(static_cast<std::size_t>(frames * channels), value);
    return clip;
}

std::vector<float> mixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, PlaysAClipAtItsVolumeThenFallsSilent) {
    AudioMixer mixer(100);  // the clip's own rate: one clip frame per output frame
    const auto channel = mixer.openChannel();
    mixer.setVolume(channel, 0.5f);
    mixer.play(channel, constantClip(16384, 3), false);
    EXPECT_TRUE(mixer.isPlaying(channel));
    const auto out = mixFrames(mixer, 5);
    EXPECT_FLOAT_EQ(out[0], 0.25f);  // 16384 / 32768 × 0.5
    EXPECT_FLOAT_EQ(out[1], 0.25f) << "mono goes to both sides";
    EXPECT_FLOAT_EQ(out[5], 0.25f);
    EXPECT_FLOAT_EQ(out[6], 0.0f) << "three frames, then silence";
    EXPECT_FALSE(mixer.isPlaying(channel));
}

TEST(AudioMixer, LoopsRepeatOneShotsAddAndStopSilences) {
    AudioMixer mixer(100);
    const auto music = mixer.openChannel();
    const auto effects = mixer.openChannel();
    mixer.play(music, constantClip(8192, 2), true);
    mixer.playOneShot(effects, constantClip(8192, 1));
    mixer.playOneShot(effects, constantClip(8192, 1));
    auto out = mixFrames(mixer, 6);
    // Each voice gives 8192 / 32768 = 0.25, so three make 0.75. The one-shots last one frame,
    // which leaves 0.25 for the loop from out[2] on.
    EXPECT_FLOAT_EQ(out[0], 0.75f) << "the loop and both one-shots";
    EXPECT_FLOAT_EQ(out[2], 0.25f);
    EXPECT_FLOAT_EQ(out[10], 0.25f) << "the two-frame loop still plays at frame six";
    EXPECT_TRUE(mixer.isPlaying(music));
    EXPECT_FALSE(mixer.isPlaying(effects));
    mixer.stop(music);
    out = mixFrames(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(music));
}

TEST(AudioMixer, ResamplesClipRateAndClipsLoudSums) {
    AudioMixer mixer(200);  // twice the clip's rate: each clip frame lasts two output frames
    const auto channel = mixer.openChannel();
    mixer.play(channel, constantClip(32767, 2), false);
    // The one-shots add to the clip already playing on the same channel, so the sum is almost 4
    // before it is limited to 1.
    for (int i = 0; i < 3; ++i) mixer.playOneShot(channel, constantClip(32767, 2));
    const auto out = mixFrames(mixer, 5);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "four full-scale voices are clipped, not wrapped";
    // out[6] is the fourth frame, at clip position 3 × 100 / 200 = 1.5, still inside the second
    // clip frame. out[8] is at position 2, past the end.
    EXPECT_FLOAT_EQ(out[6], 1.0f) << "frame four still plays the clip's second frame";
    EXPECT_FLOAT_EQ(out[8], 0.0f);
    mixer.closeChannel(channel);
    EXPECT_FALSE(mixer.isPlaying(channel));
}

}  // namespace
}  // namespace orbavel::desktop
