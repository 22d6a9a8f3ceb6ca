/*
 * Writes timestamped log lines to a replaceable sink or to stderr, behind one flag read from the
 * environment. The logError overloads funnel into the string_view one, which adds the prefix and
 * hands the line to debugLog.
 */
#include "common/Utils.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>

#include "common/GameConfigConstants.h"
#include "engine/Holders.h"

namespace orbavel {

namespace {
bool debugLogFromEnvironment() {
    const char* flag = std::getenv("ORBAVEL_DEBUG_LOG");
    return flag != nullptr && std::strcmp(flag, "1") == 0;
}
Utils::LogSink logSink;
// The variable exists so that reset is registered with Holders during static initialisation.
const bool registered = Holders::add(&Utils::reset);
}  // namespace

bool GameConfigConstants::DEBUG_LOG_ENABLED = debugLogFromEnvironment();

void Utils::debugLog(std::string_view text) {
    if (!GameConfigConstants::DEBUG_LOG_ENABLED) return;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", &utc);
    std::string line = std::string(stamp).append(": ").append(text);
    if (logSink) {
        logSink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void Utils::logError(const std::exception& error) { logError(std::string_view(error.what())); }

void Utils::logError(std::string_view message) {
    if (message.empty()) {
        debugLog("UTILS: exception (unspecified)");
        return;
    }
    debugLog(std::string("UTILS: exception: ").append(message));
}

void Utils::logError(const std::exception_ptr& error) {
    if (!error) {
        // An empty view selects the "(unspecified)" text.
        logError(std::string_view());
        return;
    }
    try {
        // Rethrowing is how the object behind an exception_ptr is reached, so its type can be told
        // apart by the handlers below.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        logError(e);
    } catch (...) {
        logError(std::string_view());
    }
}

void Utils::setLogSink(LogSink sink) { logSink = std::move(sink); }

void Utils::reset() {
    // An empty sink sends lines to stderr again.
    logSink = nullptr;
    // Reading the environment anew drops any value set while running.
    GameConfigConstants::DEBUG_LOG_ENABLED = debugLogFromEnvironment();
}

}  // namespace orbavel
