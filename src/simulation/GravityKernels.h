#pragma once
// The two gravity laws as steps over BodyArrays, O(n²) pair visits per step, in float32.
//   Realistic: inverse-square forces over all ordered pairs, distances below 1 clamped to 1; then
//   Speed += Force / Mass and Location += Speed. Legacy: each unordered pair once, pulls falling
//   with the distance itself, speeds changed at once, pairs closer than 1e-5 skipped; then
//   Location += Speed. Neither limits speeds, so fast bodies can cross each other within a step;
//   the engine's swept contact test still sees them meet.
// Every path (the literal loops, the portable vector loops, AVX2, AVX-512, any thread count) gives
// bit-identical results: the same float32 operations in the same order for each body, sums taken
// over the other bodies in list order. Only speed differs. Two rules go beyond the literal loops:
//   - a body of zero mass cannot divide its force by its mass: under the realistic law it sums the
//     acceleration G × m_j / r'² × d / r' instead (its Force stays 0) and pulls nobody;
//   - a body whose new speed or location would hold a NaN (reachable only from infinite or NaN
//     input) stays where it was and stops, so no step ever writes a NaN position.
#include <cstddef>

#include "simulation/BodyArrays.h"

namespace orbavel {

enum class GravityPath {
    Literal,   // the rules' own loops, one pair at a time: the reference the others must match
    Portable,  // plain C++ written for the compiler's vectoriser, any CPU
    Avx2,      // hand-written AVX2, eight lanes, chosen when the CPU has it
    Avx512,    // hand-written AVX-512F, sixteen lanes, chosen when the CPU has it
};

namespace GravityKernels {

// Fastest path this CPU offers (Avx512, Avx2 or Portable).
GravityPath bestPath();
bool cpuHasAvx2();
bool cpuHasAvx512();

// Bodies from this count on are split over worker threads inside the step. The legacy law keeps
// fewer on one thread whatever is asked: its step is then too short to pay for the hand-overs.
inline constexpr std::size_t THREADING_THRESHOLD = 512;
// Up to this many threads the legacy law visits each pair once: on two, each half of the list
// takes its own pairs on one thread while the pairs across the halves are visited from both sides.
// Past that the row kernels, which visit every pair from both sides but never wait, come out ahead.
inline constexpr unsigned PAIRS_MAX_THREADS = 2;

// Threads a step over these bodies uses by default: every core from the threshold on, else one.
unsigned defaultThreads(const BodyArrays& bodies);

// One step with the best path, threaded above the threshold on all cores.
void stepRealistic(BodyArrays& bodies, float gravityForce);
void stepLegacy(BodyArrays& bodies, float gravityForce);

// One step on a chosen path with at most `threads` threads (1: the calling thread only). Literal
// always runs on one thread. A request for a path the CPU lacks runs the best path it has below it.
// Threaded steps are started by the main thread only; one-thread steps may run on any thread, also
// while a threaded step runs.
void stepRealistic(BodyArrays& bodies, float gravityForce, GravityPath path, unsigned threads);
void stepLegacy(BodyArrays& bodies, float gravityForce, GravityPath path, unsigned threads);

}  // namespace GravityKernels
}  // namespace orbavel
