// Contacts fold into pending merges: one result per group of touching bodies, applied by the
// driver on the next frame with a step.
#include <algorithm>
#include <cmath>

#include "engine/ContactSphere.h"
#include "engine/GameObject.h"
#include "profile/UserDataUtils.h"
#include "simulation/MergeGroups.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

std::optional<PlanetData> PlanetsModel::getResultingCollisionPlanet(const PlanetData& p1, const PlanetData& p2) {
    return mergeRecords(p1, p2, UserDataUtils::getPlanetTrailLength());
}

std::optional<PlanetData> PlanetsModel::mergeRecords(const PlanetData& p1, const PlanetData& p2, float trailTime) {
    const float m1 = p1.Mass, m2 = p2.Mass;
    const float M = m1 + m2;
    // A total that is not a number (infinite masses of both signs) would put the result at NaN.
    if (M == 0.0f || std::isnan(M)) return std::nullopt;
    const float w = m2 / M;
    PlanetData result;
    result.Location = SerializableVector3(p1.Location.x + w * (p2.Location.x - p1.Location.x),
                                          p1.Location.y + w * (p2.Location.y - p1.Location.y),
                                          p1.Location.z + w * (p2.Location.z - p1.Location.z));
    result.Speed = SerializableVector3(getVelocityAfterImpact(p1.Speed.toVector3(), m1, p2.Speed.toVector3(), m2));
    result.Mass = M;
    result.IsManuallyAdded = p1.IsManuallyAdded || p2.IsManuallyAdded;
    const std::string candidate = getDefaultMaterialIdForMass(M);
    if (candidate == "BLACK_HOLE" || candidate == "SUN")
        result.MaterialId = candidate;
    else
        result.MaterialId = m1 > m2 ? p1.MaterialId : p2.MaterialId;
    const float scale = getDefaultScaleForMass(M);
    result.Scale = SerializableVector3(scale, scale, scale);
    result.TrailTime = trailTime;
    return result;
}

glm::vec3 PlanetsModel::getVelocityAfterImpact(glm::vec3 velocity1, float mass1, glm::vec3 velocity2, float mass2) {
    const float M = mass1 + mass2;
    return {(velocity1.x * mass1 + velocity2.x * mass2) / M, (velocity1.y * mass1 + velocity2.y * mass2) / M,
            (velocity1.z * mass1 + velocity2.z * mass2) / M};
}

namespace {
// Bodies of one pending merge share a contact group, so the contact pass stops pairing them: a
// contact between them would change nothing. Groups are numbered for the process, never reused.
std::uint32_t contactGroupOf(Planet& body) {
    const ContactSphere* sphere = body.getComponent<ContactSphere>();
    return sphere ? sphere->contactGroup() : 0;
}
void setContactGroup(Planet& body, std::uint32_t group) {
    if (ContactSphere* sphere = body.getComponent<ContactSphere>()) sphere->setContactGroup(group);
}
void joinContactGroup(Planet* newcomer, Planet* member) {
    static std::uint32_t lastGroup = 0;
    std::uint32_t group = contactGroupOf(*member);
    if (group == 0) setContactGroup(*member, group = ++lastGroup);
    setContactGroup(*newcomer, group);
}
}  // namespace

void PlanetsModel::registerCollision(Planet& planet1, Planet& planet2) {
    if (collisionListener) collisionListener(planet1, planet2);
    foldCollision(collidingToResult, resultToColliding, &planet1, &planet2,
                  [](Planet* planet) -> const PlanetData& { return planet->Data; }, &getResultingCollisionPlanet,
                  &joinContactGroup);
}

void PlanetsModel::applyPendingMerges() {
    // Taken out first: removing merged bodies must not count as the user dropping a pending group.
    // The bodies are detached without re-reading the engine: a system whose bodies all merge is not
    // emptied, its result carries on under the same engine.
    auto merged = std::move(collidingToResult);
    auto results = std::move(resultToColliding);
    collidingToResult.clear();
    resultToColliding.clear();
    std::vector<Planet*> leaving;
    merged.forEach([&](Planet* planet, const PendingResult&) { leaving.push_back(planet); });
    detachPlanets(leaving);
    results.forEach([](const PendingResult& result, const std::vector<Planet*>&) { initPlanet(*result, true); });
}

void PlanetsModel::dropPendingMerges() {
    collidingToResult.clear();
    resultToColliding.clear();
}

namespace {
bool spheresTouch(const Planet& a, const Planet& b) {
    const auto radius = [](const Planet& p) {
        const Vector3 s = p.transform().lossyScale();
        return 0.5f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    };
    const Vector3 d = a.transform().position() - b.transform().position();
    const float reach = radius(a) + radius(b);
    return glm::dot(d, d) <= reach * reach;
}
}  // namespace

void PlanetsModel::forgetPlanet(Planet& planet) {
    if (isListed(planet)) {
        planet.listIndex = NOT_LISTED;
        closeListGaps();
    }
    PendingResult* pending = collidingToResult.find(&planet);
    if (pending == nullptr) return;
    // The body leaves a pending merge: that group is dropped. Its other bodies stay, and those that
    // still touch are registered again, since their contact began before and will not be reported anew.
    // Pairs already joined again change nothing and are passed without a distance test.
    const PendingResult result = *pending;
    std::vector<Planet*> rest = *resultToColliding.find(result);
    resultToColliding.erase(result);
    for (Planet* body : rest) {
        collidingToResult.erase(body);
        setContactGroup(*body, 0);
    }
    rest.erase(std::remove(rest.begin(), rest.end(), &planet), rest.end());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        for (std::size_t j = i + 1; j < rest.size(); ++j) {
            const PendingResult* first = collidingToResult.find(rest[i]);
            const PendingResult* second = collidingToResult.find(rest[j]);
            if (first && second && *first == *second) continue;
            if (spheresTouch(*rest[i], *rest[j])) registerCollision(*rest[i], *rest[j]);
        }
    }
}

}  // namespace orbavel
