/*
 * Owns the installed services object; installing or resetting destroys the previous one, so
 * references from current() must not be kept across either.
 */
#include "profile/GameServices.h"

#include "engine/Holders.h"

namespace orbavel {

namespace {
std::unique_ptr<GameServices> installed;
const bool registered = Holders::add(&GameServices::reset);
}  // namespace

GameServices& GameServices::current() {
    // Also covers install(nullptr), so callers never need a null check.
    if (!installed) installed = std::make_unique<NoGameServices>();
    return *installed;
}

void GameServices::install(std::unique_ptr<GameServices> services) { installed = std::move(services); }

void GameServices::reset() { installed.reset(); }

}  // namespace orbavel
