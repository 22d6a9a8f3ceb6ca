/*
 * Registers Display::reset with Holders through the initialiser of a constant.
 */
#include "engine/Display.h"

#include "engine/Holders.h"

namespace orbavel {
namespace {
const bool registered = Holders::add(&Display::reset);
}
}  // namespace orbavel
