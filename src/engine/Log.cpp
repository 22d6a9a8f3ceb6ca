/*
 * Passes each line to the installed sink, or to stderr while there is none.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/Holders.h"

namespace orbavel {

namespace {
EngineLog::Sink sink;
const bool registered = Holders::add(&EngineLog::reset);
}  // namespace

void EngineLog::write(std::string_view line) {
    if (sink) {
        sink(std::string(line));
    } else {
        // A string_view need not end in a zero character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void EngineLog::setSink(Sink newSink) { sink = std::move(newSink); }

void EngineLog::reset() { sink = nullptr; }

}  // namespace orbavel
