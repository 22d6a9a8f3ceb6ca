/*
 * Takes the running system into plain records and puts such records back on screen. Capture
 * replaces body pointers with list indices, so a state stays usable after its bodies are gone.
 * Restore goes the other way: it matches records to bodies on screen by look, remakes the
 * remainder, then rebuilds the list, pending merges, engine settings and contact memory. The last
 * functions add a body to a stored state and estimate its memory.
 */
#include "simulation/SystemState.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

#include "engine/ContactSphere.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "profile/UserDataUtils.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

// Bodies and contact volumes are gathered in list order, so one index names the same body in both.
// A body without a contact sphere still adds a null entry, which keeps later indices in line.
SystemState SystemState::capture() {
    SystemState state;
    const auto& planets = PlanetsModel::planets;
    std::vector<const ContactSphere*> volumes;
    state.bodies.reserve(planets.size());
    for (const Planet* planet : planets) {
        state.bodies.push_back(planet->Data);
        volumes.push_back(planet->getComponent<ContactSphere>());
    }
    state.contacts = Contacts::remember(volumes);
    PlanetsModel::resultToColliding.forEach([&](const PendingResult& result, const std::vector<Planet*>& group) {
        PendingMerge merge{*result, {}};
        // A body that is no longer listed has no index and is left out of its group.
        for (const Planet* body : group)
            if (const auto at = PlanetsModel::listIndexOf(*body)) merge.bodies.push_back(static_cast<std::uint32_t>(*at));
        state.pendingMerges.push_back(std::move(merge));
    });
    // The order of this map is stored separately from the groups, since merged bodies leave the
    // list in this order.
    PlanetsModel::collidingToResult.forEach([&](Planet* body, const PendingResult&) {
        if (const auto at = PlanetsModel::listIndexOf(*body)) state.merging.push_back(static_cast<std::uint32_t>(*at));
    });
    state.IsRealisticEngineUsed = PlanetsModel::IsRealisticEngineUsed;
    state.gravityForce = PlanetsModel::gravityForce;
    state.AnimationSpeedCounter = PlanetsModel::AnimationSpeedCounter;
    // Stored with the state so that a forecast made from it needs no access to the settings.
    state.mergeTrailTime = UserDataUtils::getPlanetTrailLength();
    return state;
}

namespace {

// What a body looks like: its record's parts that its scene object's visual is made from.
struct Look {
    std::optional<std::string> material;
    float mass;
    SerializableVector3 scale;
    bool operator==(const Look&) const = default;
};

Look lookOf(const PlanetData& body) { return {body.MaterialId, body.Mass, body.Scale}; }

// Multiplying before each value is mixed in makes the order count, so swapping two scale
// components normally gives another hash. Floats go in by their bits, without rounding.
struct LookHash {
    std::size_t operator()(const Look& look) const {
        std::size_t h = look.material ? std::hash<std::string>()(*look.material) : 0;
        for (float f : {look.mass, look.scale.x, look.scale.y, look.scale.z})
            h = h * 1000003u ^ std::hash<std::uint32_t>()(std::bit_cast<std::uint32_t>(f));
        return h;
    }
};

// Compares the same three parts as Look without copying the material string into one. The two must
// be changed together, or the quick guess and the search would disagree.
bool looksAlike(const PlanetData& a, const PlanetData& b) {
    return a.Mass == b.Mass && a.Scale == b.Scale && a.MaterialId == b.MaterialId;
}

// The bodies on screen, for records to find bodies that already look like them. A record looks
// first where the last find suggests (the same place, or as far off as a merge has shifted the
// list); only when that fails does it search all of them by look.
class ShownBodies {
public:
    // The size for taken is read from list, not from the parameter, which has been moved from.
    // This relies on list being declared before taken.
    explicit ShownBodies(std::vector<Planet*> planets) : list(std::move(planets)), taken(list.size(), false) {}
    Planet* takeAlike(std::size_t recordIndex, const PlanetData& record) {
        // If one body has gone from the front part of the list, record 3 may find its body at
        // index 4. The shift is then 1, so record 4 tries index 5 at once and the run continues
        // without a search.
        const auto guess = static_cast<std::ptrdiff_t>(recordIndex) + shift;
        if (guess >= 0 && static_cast<std::size_t>(guess) < list.size() && !taken[static_cast<std::size_t>(guess)] &&
            looksAlike(list[static_cast<std::size_t>(guess)]->Data, record))
            return take(static_cast<std::size_t>(guess));
        // The index is built at the first miss and holds the bodies still free then. Bodies taken
        // later stay in it and are skipped by their taken flag.
        if (byLook.empty()) indexByLook();
        const auto found = byLook.find(lookOf(record));
        if (found == byLook.end()) return nullptr;
        // The next position only moves forward, so many records of one look do not walk over the
        // same taken bodies again and again.
        Alike& alike = found->second;
        while (alike.next < alike.indices.size() && taken[alike.indices[alike.next]]) ++alike.next;
        if (alike.next == alike.indices.size()) return nullptr;
        const std::size_t index = alike.indices[alike.next];
        shift = static_cast<std::ptrdiff_t>(index) - static_cast<std::ptrdiff_t>(recordIndex);
        return take(index);
    }
    // In list order.
    std::vector<Planet*> untaken() const {
        // Call this after every record has had its turn; a body listed here earlier could still be
        // taken.
        std::vector<Planet*> left;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!taken[i]) left.push_back(list[i]);
        return left;
    }

private:
    Planet* take(std::size_t index) {
        taken[index] = true;
        return list[index];
    }
    void indexByLook() {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!taken[i]) byLook[lookOf(list[i]->Data)].indices.push_back(i);
    }

    struct Alike {
        std::vector<std::size_t> indices;  // into `list`, in list order
        std::size_t next = 0;              // none before it is free
    };
    std::vector<Planet*> list;
    std::vector<bool> taken;
    std::ptrdiff_t shift = 0;  // where the last record found its body, from its own place
    std::unordered_map<Look, Alike, LookHash> byLook;  // made at the first miss
};

// A body given another record starts its trail again, as a new body's would.
void restartTrail(Planet& planet) {
    if (auto* trail = planet.getComponent<TrailRenderer>()) trail->clear();
}

// Puts a body that looks like the record where the record says and gives it the record.
void moveTo(Planet& planet, const PlanetData& record) {
    // Compared before the record is overwritten, as afterwards the two times would be equal. The
    // trail is set up again only when its length changes.
    const bool sameTrail = planet.Data.TrailTime == record.TrailTime;
    planet.Data = record;
    if (!sameTrail) planet.showHidePlanetTrails();
    // Assigning the record does not move the scene object, so the transform is set as well. The
    // trail is cleared after the move, so nothing of the path from the old place stays.
    planet.transform().setPosition(record.Location.toVector3());
    restartTrail(planet);
}

}  // namespace

// The order matters: the shown bodies are saved before the list is cleared, old merges are dropped
// before their bodies get other records, and contacts are resumed once all bodies exist. The
// returned vector is indexed like bodies and holds null where no body could be made.
std::vector<Planet*> SystemState::restore() const {
    // Making thousands of bodies anew would cost every frame of a scrub tens of milliseconds: the
    // bodies on screen take the records of bodies that look like them, and the rest are remade.
    ShownBodies shown(PlanetsModel::planets);
    PlanetsModel::planets.clear();
    PlanetsModel::dropPendingMerges();
    std::vector<Planet*> made(bodies.size(), nullptr);
    std::vector<std::size_t> unlike;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (Planet* planet = shown.takeAlike(i, bodies[i])) {
            moveTo(*planet, bodies[i]);
            made[i] = planet;
        } else {
            unlike.push_back(i);
        }
    }
    const std::vector<Planet*> spare = shown.untaken();
    // Records without a lookalike first use up the spare bodies through init, then new ones are
    // made. With 5 such records and 3 spares, 3 are initialised again and 2 created; with 7
    // spares, the loop below destroys the last 2.
    for (std::size_t k = 0; k < unlike.size(); ++k) {
        const PlanetData& record = bodies[unlike[k]];
        if (k < spare.size()) {
            spare[k]->init(record, false);
            restartTrail(*spare[k]);
            made[unlike[k]] = spare[k];
        } else {
            made[unlike[k]] = PlanetsModel::initPlanet(record, false);
        }
    }
    for (std::size_t k = unlike.size(); k < spare.size(); ++k) GameObject::destroy(&spare[k]->gameObject());
    std::vector<Planet*> listed;
    std::vector<ContactSphere*> volumes;
    for (Planet* planet : made) {
        if (planet != nullptr) listed.push_back(planet);
        // The live list skips a missing body, but volumes keeps a null for it, because the contact
        // memory is matched by record index.
        volumes.push_back(planet != nullptr ? planet->getComponent<ContactSphere>() : nullptr);
    }
    // Puts the bodies into record order, whatever order they were reused or created in above.
    PlanetsModel::relist(std::move(listed));
    // Counted afresh from the records' flags, since reuse and removal above do not follow the
    // placed bodies one by one.
    PlanetsModel::usedPlanets = static_cast<int>(std::count_if(
        PlanetsModel::planets.begin(), PlanetsModel::planets.end(), [](const Planet* p) { return p->Data.IsManuallyAdded; }));
    PlanetsModel::updateUsedPlanetsText();
    std::vector<PendingResult> results;
    for (const PendingMerge& merge : pendingMerges) {
        // The same shared result must go into both maps, as a body's entry and its group are tied
        // together by that pointer.
        auto result = std::make_shared<PlanetData>(merge.result);
        std::vector<Planet*> group;
        for (std::uint32_t index : merge.bodies)
            if (index < made.size() && made[index] != nullptr) group.push_back(made[index]);
        PlanetsModel::resultToColliding.set(result, std::move(group));
        results.push_back(std::move(result));
    }
    // Goes through merging in its stored order, so the bodies enter the map as they first joined.
    // Its indices refer to records, hence the lookup in made and not in the live list.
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
    // Comes last because it needs the final volumes, in the order in which capture listed them.
    Contacts::resume(volumes, contacts);
    return made;
}

// Keeps bodies and contacts.volumes the same length, so the returned index is valid in both. The
// last free slot is reused first, as in the forecast; with none free and slotCount 5, the body
// gets slot 5 and the count becomes 6. Appending may move the records, so references into bodies
// do not survive this call.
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

// An estimate that counts reserved capacity, not just the elements in use, for the main vectors.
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

// Does for a stored state what addNewPlanet does for the live system, without a scene body and
// without counting a statistic.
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
    // Both records are reached by index because addBody may have moved them. The target's index is
    // still right, as the new body went to the end. The orbit rule replaces the launch speed and
    // can change the target's speed too; with no target the launch speed stays.
    if (target) PlanetsModel::orbitData(state.bodies[index], state.bodies[*target], trans);
    return index;
}

}  // namespace orbavel
