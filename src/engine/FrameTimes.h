#pragma once
// FrameTimes: where each frame's time went, split by the parts a player's frame is made of, kept
// for the last HISTORY frames (the F3 overlay draws them as a graph; benchmarks read them). Parts
// are timed by whoever runs them: the frame loop (input, contacts, scene callbacks), the model
// (its step and merges, which happen inside the callbacks and are taken out of them), the front
// end (draw preparation, submission, swap, and the rest of its loop: end-of-frame work, events).
// Real time, steady clock; on the main thread only.
#include <array>
#include <chrono>
#include <cstddef>
#include <string_view>

namespace orbavel {

enum class FramePart : std::size_t {
    Input, ModelStep, Contacts, Merges, SceneCallbacks, DrawPreparation, DrawSubmission, Swap, RestOfFrame, COUNT
};

class FrameTimes {
public:
    FrameTimes() = delete;
    static constexpr std::size_t PARTS = static_cast<std::size_t>(FramePart::COUNT);
    static constexpr std::size_t HISTORY = 120;
    using Split = std::array<float, PARTS>;  // milliseconds per part

    static std::string_view name(FramePart part);
    static void add(FramePart part, float milliseconds) { current[static_cast<std::size_t>(part)] += milliseconds; }
    // Closes the frame: its split joins the history and the next frame starts from zero.
    static void endFrame();
    static const Split& frame(std::size_t framesAgo);  // 0: the last closed frame
    static std::size_t framesRecorded() { return recorded; }
    static float total(const Split& split);

    static inline Split current{};
    static inline std::array<Split, HISTORY> history{};
    static inline std::size_t next = 0;      // slot the next closed frame goes to
    static inline std::size_t recorded = 0;  // closed frames, up to HISTORY
    static void reset() { current = {}; history = {}; next = 0; recorded = 0; }
};

// Adds the time from its making to its end (or to stop()) to one part.
class FrameTimer {
public:
    explicit FrameTimer(FramePart timed) : part(timed), start(std::chrono::steady_clock::now()) {}
    ~FrameTimer() { stop(); }
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;
    float stop() {  // the milliseconds added; 0 when already stopped
        if (stopped) return 0.0f;
        stopped = true;
        const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
        FrameTimes::add(part, ms);
        return ms;
    }

private:
    FramePart part;
    std::chrono::steady_clock::time_point start;
    bool stopped = false;
};

}  // namespace orbavel
