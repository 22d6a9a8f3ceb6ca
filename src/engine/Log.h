#pragma once
// The engine's own log line for failures it absorbs (a callback that threw, a missing resource).
// Lines go to stderr until a higher layer routes them (the game sends them to Utils::debugLog).
#include <functional>
#include <string>
#include <string_view>

namespace orbavel::EngineLog {

using Sink = std::function<void(const std::string& line)>;

void write(std::string_view line);
void setSink(Sink sink);  // empty: back to stderr
void reset();

}  // namespace orbavel::EngineLog
