#pragma once
// The two player statistics the simulation changes, kept in one place so the profile's
// operations are called from here only.
namespace orbavel::PlanetStatistics {

void recordPlanetAdded();       // "PLAYER_STAT_PLANETS_ADDED" + 1: a body placed by the player
void recordBlackHoleCreated();  // "PLAYER_STAT_BLACK_HOLE_CREATED" := 1

}  // namespace orbavel::PlanetStatistics
