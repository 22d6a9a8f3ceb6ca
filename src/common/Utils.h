#pragma once
// Utils: small helpers the whole game shares. A namespace, so each subsystem adds the helpers it
// owns in a header of its own folder (for example Utils::takeScreenshotInternal in shell/).
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace orbavel::Utils {

// One line: current UTC date and time in the invariant general form ("12/23/2026 01:54:00"),
// ": ", the text. Only while DEBUG_LOG_ENABLED is on.
void debugLog(std::string_view text);
// "UTILS: exception: " and the exception's text, through debugLog; "UTILS: exception
// (unspecified)" for an exception without text, a null pointer or one that is no std::exception.
void logError(const std::exception& error);
void logError(std::string_view message);
void logError(const std::exception_ptr& error);

// Where log lines go (stderr by default); tests capture them.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

void reset();

}  // namespace orbavel::Utils
