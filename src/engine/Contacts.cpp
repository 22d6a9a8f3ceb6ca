#include "engine/Contacts.h"

#include <algorithm>
#include <cmath>

#include "engine/ContactSphere.h"
#include "engine/Holders.h"
#include "engine/World.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Contacts::reset);

std::uint64_t pairKey(const ContactSphere& a, const ContactSphere& b) {
    const std::uint64_t ga = a.objectId().generation, gb = b.objectId().generation;
    return ga < gb ? (ga << 32) | gb : (gb << 32) | ga;
}

// Whether the pair still overlaps where the spheres are now (the end of their sweep).
bool overlapNow(const SweptSpheres& s, std::uint32_t a, std::uint32_t b) {
    const float dx = s.x1[b] - s.x1[a], dy = s.y1[b] - s.y1[a], dz = s.z1[b] - s.z1[a];
    const float reach = s.radius[a] + s.radius[b];
    return dx * dx + dy * dy + dz * dz < reach * reach;
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

GameObject& RaycastHit::object() const { return volume->gameObject(); }

std::uint32_t Contacts::add(ContactSphere& volume) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
        volumes[slot] = &volume;
    } else {
        slot = static_cast<std::uint32_t>(volumes.size());
        volumes.push_back(&volume);
        livePreviously.push_back(0);
        spheres.resize(volumes.size());
    }
    livePreviously[slot] = 0;
    return slot;
}

void Contacts::remove(std::uint32_t slot, const ContactSphere& volume) {
    // After a reset the arrays no longer know this volume.
    if (slot >= volumes.size() || volumes[slot] != &volume) return;
    volumes[slot] = nullptr;
    livePreviously[slot] = 0;
    spheres.live[slot] = 0;
    freeSlots.push_back(slot);
}

void Contacts::runPass() {
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const ContactSphere* volume = volumes[i];
        bool live = volume && volume->canReceiveCallbacks();
        Vector3 at{0.0f};
        float radius = 0.0f;
        if (live) {
            at = volume->center();
            radius = volume->radius();
            live = finite(at) && std::isfinite(radius);
        }
        if (live) {
            // A sphere new to the passes (or back from being off) starts where it is now.
            if (livePreviously[i]) {
                spheres.x0[i] = spheres.x1[i];
                spheres.y0[i] = spheres.y1[i];
                spheres.z0[i] = spheres.z1[i];
            } else {
                spheres.x0[i] = at.x;
                spheres.y0[i] = at.y;
                spheres.z0[i] = at.z;
            }
            spheres.x1[i] = at.x;
            spheres.y1[i] = at.y;
            spheres.z1[i] = at.z;
            spheres.radius[i] = radius;
        }
        spheres.live[i] = live ? 1 : 0;
        livePreviously[i] = spheres.live[i];
    }
    found.clear();
    sweep.findPairs(spheres, found);

    std::vector<std::pair<Handle<ContactSphere>, Handle<ContactSphere>>> firstContacts;
    nowTouching.clear();
    for (const auto& [a, b] : found) {
        ContactSphere& first = *volumes[a];
        ContactSphere& second = *volumes[b];
        if (&first.gameObject() == &second.gameObject()) continue;
        const std::uint64_t key = pairKey(first, second);
        if (!touching.count(key)) firstContacts.emplace_back(&first, &second);
        // A pair apart at the end of this sweep has separated, even if it touched on the way.
        if (overlapNow(spheres, a, b)) nowTouching.insert(key);
    }
    touching.swap(nowTouching);
    // Reports may disable or destroy volumes of later pairs: check each one as it comes.
    for (const auto& [first, second] : firstContacts) {
        if (first && second && first->canReceiveCallbacks() && second->canReceiveCallbacks()) {
            World::deliverTrigger(first->gameObject(), second->gameObject());
        }
    }
}

std::vector<RaycastHit> Contacts::raycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f)) return hits;
    const Vector3 direction = ray.direction / length;
    for (ContactSphere* volume : volumes) {
        if (!volume || !volume->canReceiveCallbacks()) continue;
        const Vector3 toCenter = volume->center() - ray.origin;
        const float radius = volume->radius();
        const float c = glm::dot(toCenter, toCenter) - radius * radius;
        if (c <= 0.0f) continue;  // starts inside
        const float along = glm::dot(toCenter, direction);
        if (along <= 0.0f) continue;  // behind the origin
        const float discriminant = along * along - c;
        if (discriminant < 0.0f) continue;
        const float distance = along - std::sqrt(discriminant);
        if (distance > maxDistance) continue;
        hits.push_back({volume, distance, ray.origin + direction * distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Contacts::raycast(const Ray& ray, float maxDistance) {
    auto hits = raycastAll(ray, maxDistance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void Contacts::reset() {
    volumes.clear();
    freeSlots.clear();
    livePreviously.clear();
    spheres.resize(0);
    sweep.clear();
    found.clear();
    touching.clear();
    nowTouching.clear();
}

}  // namespace orbavel
