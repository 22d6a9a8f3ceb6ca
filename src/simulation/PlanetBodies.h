#pragma once
// A record's motion in and out of the gravity kernels' arrays, the same for the game's model and
// for its forecasts. The force comes back only from the realistic law, which computes it.
#include <cstddef>

#include "common/PlanetData.h"
#include "simulation/BodyArrays.h"

namespace orbavel {

inline void putPlanetBody(BodyArrays& b, std::size_t i, const PlanetData& d) {
    b.x[i] = d.Location.x, b.y[i] = d.Location.y, b.z[i] = d.Location.z;
    b.vx[i] = d.Speed.x, b.vy[i] = d.Speed.y, b.vz[i] = d.Speed.z;
    b.fx[i] = d.Force.x, b.fy[i] = d.Force.y, b.fz[i] = d.Force.z;
    b.mass[i] = d.Mass;
}

inline void takePlanetBody(const BodyArrays& b, std::size_t i, PlanetData& d, bool withForce) {
    d.Location = SerializableVector3(b.x[i], b.y[i], b.z[i]);
    d.Speed = SerializableVector3(b.vx[i], b.vy[i], b.vz[i]);
    if (withForce) d.Force = SerializableVector3(b.fx[i], b.fy[i], b.fz[i]);
}

}  // namespace orbavel
