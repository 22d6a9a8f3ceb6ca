#include "simulation/PlanetStatistics.h"

#include "common/Utils.h"

namespace orbavel::PlanetStatistics {

// The profile's statistic operations are not in this build yet; the changes are logged until they are.
void recordPlanetAdded() { Utils::debugLog("PLANETS MODEL: PLAYER_STAT_PLANETS_ADDED + 1"); }

void recordBlackHoleCreated() { Utils::debugLog("PLANETS MODEL: PLAYER_STAT_BLACK_HOLE_CREATED = 1"); }

}  // namespace orbavel::PlanetStatistics
