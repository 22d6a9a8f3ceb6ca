#pragma once
// The game's own sounds, synthesised from sine partials: two calm looping ambient tracks and three
// short effects. Deterministic, so every run (and every test) hears the same samples.
#include "engine/AudioClip.h"

namespace orbavel::AudioSynth {

inline constexpr int SAMPLE_RATE = 22050;  // mono; ambient pads carry nothing above a few kHz

// Loops: every partial completes whole cycles over the loop and every envelope is periodic in it,
// so the end runs into the start without a click.
AudioClip backgroundMenus();   // 16 s, A minor pad: Am F C G
AudioClip backgroundInGame();  // 24 s, low D drone with slow Dm Bb Gm A swells
AudioClip buttonClick();       // 40 ms tick
AudioClip upgradeUnlock();     // 0.9 s rising bell arpeggio
AudioClip gameOver();          // 1.2 s falling tones

}  // namespace orbavel::AudioSynth
