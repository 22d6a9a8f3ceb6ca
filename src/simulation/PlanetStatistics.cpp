#include "simulation/PlanetStatistics.h"

#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileConfig.h"

namespace orbavel::PlanetStatistics {

// Without a profile (the command-line tools) there is nothing to count in.
void recordPlanetAdded() {
    if (ModuleGameDataManager::isGameDataInitialized())
        ModuleGameDataManager::addRemovePlayerStatistic(GameConfigConstants::PLAYER_STAT_PLANETS_ADDED, 1);
}

void recordBlackHoleCreated() {
    if (ModuleGameDataManager::isGameDataInitialized())
        ModuleGameDataManager::setPlayerStatistics(GameConfigConstants::PLAYER_STAT_BLACK_HOLE_CREATED, 1);
}

}  // namespace orbavel::PlanetStatistics
