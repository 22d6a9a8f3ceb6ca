/*
 * Holds one popup handler, which each install replaces, and gives Holders a function that empties
 * it.
 */
#include "profile/AchievementPopup.h"

#include "engine/Holders.h"

namespace orbavel {

namespace {
Utils::AchievementPopupHandler popupHandler;
void resetPopupHandler() { popupHandler = nullptr; }
// Exists for its initializer, which registers the reset during static initialization.
const bool registered = Holders::add(&resetPopupHandler);
}  // namespace

void Utils::setAchievementPopupHandler(AchievementPopupHandler handler) { popupHandler = std::move(handler); }

void Utils::showAchievementPopup(std::string_view messageText) {
    if (popupHandler) popupHandler(messageText);
}

}  // namespace orbavel
