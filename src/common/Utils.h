#pragma once
// Utils: small helpers the whole game shares. A namespace, so each subsystem adds the helpers it
// owns in a header of its own folder (for example Utils::takeScreenshotInternal in shell/).
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace orbavel::Utils {

// One line: current UTC date and time, ": ", the text. Only while DEBUG_LOG_ENABLED is on.
void debugLog(std::string_view text);
// "UTILS: exception: " and the exception's text, through debugLog.
void logError(const std::exception& error);
void logError(std::string_view message);

// Where log lines go (stderr by default); tests capture them.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

void reset();

}  // namespace orbavel::Utils
