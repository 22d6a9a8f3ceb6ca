/*
 * Closes frames into a ring of splits and reads them back by age; `next` is the slot to overwrite,
 * so the newest split lies just before it.
 */
#include "engine/FrameTimes.h"

#include "engine/Holders.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&FrameTimes::reset);
constexpr std::string_view NAMES[FrameTimes::PARTS] = {"input", "model step", "contacts", "merges", "scene callbacks",
                                                       "draw preparation", "draw submission", "swap", "rest of frame"};
}  // namespace

std::string_view FrameTimes::name(FramePart part) { return NAMES[static_cast<std::size_t>(part)]; }

void FrameTimes::endFrame() {
    history[next] = current;
    next = (next + 1) % HISTORY;
    if (recorded < HISTORY) ++recorded;
    current = {};
}

const FrameTimes::Split& FrameTimes::frame(std::size_t framesAgo) {
    // HISTORY is added first because the indices are unsigned: with next at 0, frame 0 is slot
    // 119.
    return history[(next + HISTORY - 1 - framesAgo % HISTORY) % HISTORY];
}

float FrameTimes::total(const Split& split) {
    float sum = 0.0f;
    for (float ms : split) sum += ms;
    return sum;
}

}  // namespace orbavel
