/*
 * Rethrows a stored exception to learn its type, then logs the text of a std::exception or a fixed
 * message for anything else.
 */
#include "engine/Task.h"

#include <stdexcept>

#include "engine/Log.h"

namespace orbavel {

void logDetachedTaskFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        EngineLog::write(std::string("ENGINE: task failed: ") + e.what());
    } catch (...) {
        EngineLog::write("ENGINE: task failed: unknown exception");
    }
}

}  // namespace orbavel
