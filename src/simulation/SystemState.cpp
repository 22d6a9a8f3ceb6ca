#include "simulation/SystemState.h"

#include <algorithm>
#include <unordered_map>

#include "engine/ContactSphere.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "profile/UserDataUtils.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

SystemState SystemState::capture() {
    SystemState state;
    const auto& planets = PlanetsModel::planets;
    std::unordered_map<const Planet*, std::uint32_t> indexOf;
    std::vector<const ContactSphere*> volumes;
    state.bodies.reserve(planets.size());
    for (std::size_t i = 0; i < planets.size(); ++i) {
        state.bodies.push_back(planets[i]->Data);
        indexOf.emplace(planets[i], static_cast<std::uint32_t>(i));
        volumes.push_back(planets[i]->getComponent<ContactSphere>());
    }
    state.contacts = Contacts::remember(volumes);
    PlanetsModel::resultToColliding.forEach([&](const PendingResult& result, const std::vector<Planet*>& group) {
        PendingMerge merge{*result, {}};
        for (const Planet* body : group)
            if (const auto at = indexOf.find(body); at != indexOf.end()) merge.bodies.push_back(at->second);
        state.pendingMerges.push_back(std::move(merge));
    });
    PlanetsModel::collidingToResult.forEach([&](Planet* body, const PendingResult&) {
        if (const auto at = indexOf.find(body); at != indexOf.end()) state.merging.push_back(at->second);
    });
    state.IsRealisticEngineUsed = PlanetsModel::IsRealisticEngineUsed;
    state.gravityForce = PlanetsModel::gravityForce;
    state.AnimationSpeedCounter = PlanetsModel::AnimationSpeedCounter;
    state.mergeTrailTime = UserDataUtils::getPlanetTrailLength();
    return state;
}

namespace {

// Gives a body on screen another record. Where only the motion differs (every body, from one step
// of a scrub to the next), the body keeps its object and look: making thousands anew costs a scrub
// frame tens of milliseconds. Its trail starts again, as a new body's would.
void takeRecord(Planet& planet, const PlanetData& record) {
    const PlanetData& shown = planet.Data;
    if (shown.MaterialId != record.MaterialId || shown.Mass != record.Mass || shown.Scale != record.Scale) {
        planet.init(record, false);
    } else {
        planet.Data = record;
        planet.showHidePlanetTrails();
        planet.transform().setPosition(record.Location.toVector3());
    }
    if (auto* trail = planet.getComponent<TrailRenderer>()) trail->clear();
}

}  // namespace

std::vector<Planet*> SystemState::restore() const {
    const std::vector<Planet*> shown = std::move(PlanetsModel::planets);
    const std::size_t kept = std::min(shown.size(), bodies.size());
    for (std::size_t i = kept; i < shown.size(); ++i) GameObject::destroy(&shown[i]->gameObject());
    PlanetsModel::planets.clear();
    PlanetsModel::dropPendingMerges();
    PlanetsModel::usedPlanets = 0;
    std::vector<Planet*> made;
    std::vector<ContactSphere*> volumes;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Planet* planet = nullptr;
        if (i < kept) {
            planet = shown[i];
            takeRecord(*planet, bodies[i]);
            PlanetsModel::planets.push_back(planet);
            if (bodies[i].IsManuallyAdded) ++PlanetsModel::usedPlanets;
        } else {
            planet = PlanetsModel::initPlanet(bodies[i], false);
        }
        made.push_back(planet);
        volumes.push_back(planet != nullptr ? planet->getComponent<ContactSphere>() : nullptr);
    }
    PlanetsModel::updateUsedPlanetsText();
    std::vector<PendingResult> results;
    for (const PendingMerge& merge : pendingMerges) {
        auto result = std::make_shared<PlanetData>(merge.result);
        std::vector<Planet*> group;
        for (std::uint32_t index : merge.bodies)
            if (index < made.size() && made[index] != nullptr) group.push_back(made[index]);
        PlanetsModel::resultToColliding.set(result, std::move(group));
        results.push_back(std::move(result));
    }
    for (std::uint32_t index : merging) {
        for (std::size_t m = 0; m < pendingMerges.size(); ++m) {
            const auto& group = pendingMerges[m].bodies;
            if (index < made.size() && made[index] != nullptr && std::find(group.begin(), group.end(), index) != group.end())
                PlanetsModel::collidingToResult.set(made[index], results[m]);
        }
    }
    PlanetsModel::IsRealisticEngineUsed = IsRealisticEngineUsed;
    PlanetsModel::gravityForce = gravityForce;
    PlanetsModel::AnimationSpeedCounter = AnimationSpeedCounter;
    Contacts::resume(volumes, contacts);
    return made;
}

std::uint32_t SystemState::addBody(const PlanetData& body) {
    ContactsMemory::Volume volume;
    if (!contacts.freeSlots.empty()) {
        volume.slot = contacts.freeSlots.back();
        contacts.freeSlots.pop_back();
    } else {
        volume.slot = contacts.slotCount++;
    }
    contacts.volumes.push_back(volume);
    bodies.push_back(body);
    return static_cast<std::uint32_t>(bodies.size() - 1);
}

std::size_t SystemState::byteSize() const {
    std::size_t size = sizeof(SystemState) + bodies.capacity() * sizeof(PlanetData) +
                       contacts.volumes.capacity() * sizeof(ContactsMemory::Volume) +
                       contacts.freeSlots.capacity() * sizeof(std::uint32_t) +
                       contacts.touching.capacity() * sizeof(contacts.touching[0]) +
                       merging.capacity() * sizeof(std::uint32_t);
    for (const PlanetData& body : bodies)
        if (body.MaterialId && body.MaterialId->capacity() > 15) size += body.MaterialId->capacity() + 1;
    for (const PendingMerge& merge : pendingMerges)
        size += sizeof(PendingMerge) + merge.bodies.capacity() * sizeof(std::uint32_t);
    return size;
}

std::uint32_t addLaunchedBody(SystemState& state, float mass, Vector3 position, Vector3 speed, const Transform& trans) {
    // The orbit target is chosen among the bodies there are, before the new one joins them.
    const std::optional<std::uint32_t> target = PlanetsModel::orbitTargetIndex(state.bodies, position);
    PlanetData body;
    body.Mass = mass;
    body.TrailTime = UserDataUtils::getPlanetTrailLength();
    body.IsManuallyAdded = true;
    body.Location = SerializableVector3(position);
    body.Speed = SerializableVector3(speed);
    const float scale = PlanetsModel::getDefaultScaleForMass(mass);
    body.Scale = SerializableVector3(scale, scale, scale);
    const std::uint32_t index = state.addBody(body);
    if (target) PlanetsModel::orbitData(state.bodies[index], state.bodies[*target], trans);
    return index;
}

}  // namespace orbavel
