/*
 * Each registered volume holds a slot, and that one number indexes the volume array and the sweep
 * state in ContactPass and is kept in the volume itself, so all three have to change together. A
 * pass refreshes every slot's sphere, then lets ContactPass find the pairs and call back into
 * report. remember copies this state out by position in a given list; resume merely queues such a
 * copy, and the next pass rebuilds the slots from it before placing any sphere. Ray casts read the
 * volumes directly and use nothing of the sweep.
 */
#include "engine/Contacts.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/ContactSphere.h"
#include "engine/Holders.h"
#include "engine/World.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Contacts::reset);

// Volumes live apart in memory: asking for those a little ahead overlaps their cache misses.
constexpr std::size_t VOLUMES_AHEAD = 16;

// One NaN or infinite component fails the whole vector.
bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

GameObject& RaycastHit::object() const { return volume->gameObject(); }

// The volume starts left out of the sweep and in group 0, so nothing of the slot's last holder
// carries over; runPass fills in its sphere and group.
std::uint32_t Contacts::add(ContactSphere& volume) {
    std::uint32_t slot;
    // A slot freed during a pass still has its old sphere in the sweep: it is reused only after.
    if (!freeSlots.empty() && !passRunning) {
        slot = freeSlots.back();
        freeSlots.pop_back();
        volumes[slot] = &volume;
    } else {
        slot = static_cast<std::uint32_t>(volumes.size());
        volumes.push_back(&volume);
        // Sized together with the array, so a slot number is a valid index in both.
        pass.resize(volumes.size());
    }
    pass.leaveOut(slot);
    pass.setGroup(slot, 0);
    return slot;
}

void Contacts::remove(std::uint32_t slot, const ContactSphere& volume) {
    // After a reset the arrays no longer know this volume.
    if (slot >= volumes.size() || volumes[slot] != &volume) return;
    // The entry is nulled, not erased, because erasing would shift the slots of the volumes after
    // it. A second remove then fails the check above, so a slot is not put on the free list twice.
    volumes[slot] = nullptr;
    pass.leaveOut(slot);
    pass.setGroup(slot, 0);
    freeSlots.push_back(slot);
}

void Contacts::regroup(std::uint32_t slot, const ContactSphere& volume) {
    if (slot < volumes.size() && volumes[slot] == &volume) pass.setGroup(slot, volume.contactGroup());
}

// Reports may disable or destroy volumes of later pairs: each is checked as it comes.
void Contacts::report(std::uint32_t a, std::uint32_t b) {
    ContactSphere* first = volumes[a];
    ContactSphere* second = volumes[b];
    if (first && second && first->canReceiveCallbacks() && second->canReceiveCallbacks()) {
        World::deliverTrigger(first->gameObject(), second->gameObject());
    }
}

void Contacts::runPass() {
    // Applied before the spheres are placed, because it renumbers the slots and restores the
    // places their sweeps start from.
    if (pendingResume) {
        applyResume(*pendingResume);
        pendingResume.reset();
    }
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const auto slot = static_cast<std::uint32_t>(i);
        if (i + VOLUMES_AHEAD < volumes.size()) __builtin_prefetch(volumes[i + VOLUMES_AHEAD]);
        const ContactSphere* volume = volumes[i];
        if (volume && volume->canReceiveCallbacks()) {
            const Vector3 at = volume->center();
            const float radius = volume->radius();
            // A sphere with a broken place or radius sits out this pass like a disabled one, and
            // is looked at again in the next.
            if (finite(at) && std::isfinite(radius)) {
                pass.place(slot, at, radius);
                pass.setGroup(slot, volume->contactGroup());
                continue;
            }
        }
        pass.leaveOut(slot);
    }
    // A volume freed by an earlier report of this pass is null in its slot: its pairs are passed.
    passRunning = true;
    pass.run([](std::uint32_t slot) { return volumes[slot]->objectId().generation; },
             [](std::uint32_t a, std::uint32_t b) {
                 // True passes the pair over. The null tests must come first, since a report may
                 // have emptied either slot.
                 return !volumes[a] || !volumes[b] || &volumes[a]->gameObject() == &volumes[b]->gameObject();
             },
             &Contacts::report);
    passRunning = false;
}

ContactsMemory Contacts::remember(std::span<const ContactSphere* const> of) {
    ContactsMemory memory;
    memory.slotCount = static_cast<std::uint32_t>(volumes.size());
    memory.freeSlots = freeSlots;
    memory.sweepAxis = pass.sweepAxis();
    // The sweep knows touching pairs by generation, the memory by position in `of`: with
    // generations 7 and 9 listed first and second, the pair 7, 9 is kept as 0, 1.
    std::unordered_map<std::uint32_t, std::uint32_t> indexOfGeneration;
    for (const ContactSphere* volume : of) {
        ContactsMemory::Volume remembered;
        if (volume != nullptr && volume->slot < volumes.size() && volumes[volume->slot] == volume) {
            remembered.slot = volume->slot;
            remembered.swept = pass.wasSwept(volume->slot);
            remembered.lastCenter = pass.lastCenter(volume->slot);
            remembered.group = volume->contactGroup();
        }
        // The index is read before the push below, so it is the one this entry gets. A volume
        // listed twice keeps its first index.
        if (volume != nullptr)
            indexOfGeneration.emplace(volume->objectId().generation, static_cast<std::uint32_t>(memory.volumes.size()));
        // Pushed for null and unregistered volumes too, so entry i always belongs to of[i].
        memory.volumes.push_back(remembered);
    }
    // Pairs with a volume outside `of` are dropped, as they have no index to be stored under.
    pass.forEachTouching([&](std::uint32_t a, std::uint32_t b) {
        const auto i = indexOfGeneration.find(a), j = indexOfGeneration.find(b);
        if (i != indexOfGeneration.end() && j != indexOfGeneration.end())
            memory.touching.emplace_back(std::min(i->second, j->second), std::max(i->second, j->second));
    });
    // The set's order is no order: keep copies of one moment equal.
    std::sort(memory.touching.begin(), memory.touching.end());
    return memory;
}

// Nothing changes until the next pass, and a second call before then replaces the first. Handles
// are held meanwhile, and applyResume skips those that have become null.
void Contacts::resume(std::span<ContactSphere* const> of, ContactsMemory memory) {
    PendingResume resume;
    for (ContactSphere* volume : of) resume.volumes.emplace_back(volume);
    resume.memory = std::move(memory);
    pendingResume = std::move(resume);
}

void Contacts::applyResume(const PendingResume& resume) {
    const ContactsMemory& memory = resume.memory;
    // The new slot array is built aside in `placed`, while `volumes` and each volume's slot still
    // hold the old numbers that the steps below read.
    std::vector<ContactSphere*> placed(memory.slotCount, nullptr);
    std::vector<ContactSphere*> others;
    std::vector<std::uint8_t> resumed(volumes.size(), 0);
    for (std::size_t i = 0; i < resume.volumes.size() && i < memory.volumes.size(); ++i) {
        ContactSphere* volume = resume.volumes[i].get();
        const std::uint32_t slot = memory.volumes[i].slot;
        // When two entries name one slot the first keeps it, and another volume that wanted it is
        // placed with the others.
        if (volume == nullptr || slot >= placed.size() || placed[slot] != nullptr) continue;
        placed[slot] = volume;
        resumed[volume->slot] = 1;
    }
    for (std::size_t i = 0; i < volumes.size(); ++i)
        if (volumes[i] != nullptr && !resumed[i]) others.push_back(volumes[i]);
    // Other volumes take the slots that held others when remembered, then the free ones in the
    // order they would be reused, so later volumes get the slots they got then.
    std::vector<std::uint8_t> wasFree(placed.size(), 0);
    for (std::uint32_t slot : memory.freeSlots)
        if (slot < wasFree.size()) wasFree[slot] = 1;
    std::vector<std::uint32_t> free = memory.freeSlots;
    std::size_t next = 0;
    // With 5 slots, free slots {3, 1} and remembered volumes in 0 and 2, the others go to 4, then
    // 1, then 3, and a fourth is appended as slot 5.
    for (ContactSphere* volume : others) {
        while (next < placed.size() && (placed[next] != nullptr || wasFree[next])) ++next;
        if (next < placed.size()) {
            placed[next] = volume;
        } else if (!free.empty()) {
            placed[free.back()] = volume;
            free.pop_back();
        } else {
            placed.push_back(volume);
        }
    }
    std::vector<std::uint8_t> taken(placed.size(), 0);
    for (std::size_t slot = 0; slot < placed.size(); ++slot) taken[slot] = placed[slot] != nullptr;
    freeSlots.clear();
    for (std::uint32_t slot : free)
        if (!taken[slot]) freeSlots.push_back(slot);
    // Slots whose holders are gone go in front, so they are reused after the old free ones: {3, 1}
    // with 0 and 4 now empty becomes {4, 0, 3, 1}.
    for (std::size_t slot = 0; slot < placed.size(); ++slot)
        if (!taken[slot] && !wasFree[slot]) freeSlots.insert(freeSlots.begin(), static_cast<std::uint32_t>(slot));

    volumes = std::move(placed);
    pass.clear();
    pass.resize(volumes.size());
    for (std::size_t slot = 0; slot < volumes.size(); ++slot)
        if (volumes[slot]) volumes[slot]->slot = static_cast<std::uint32_t>(slot);
    for (std::size_t i = 0; i < resume.volumes.size() && i < memory.volumes.size(); ++i) {
        const ContactsMemory::Volume& remembered = memory.volumes[i];
        ContactSphere* volume = resume.volumes[i].get();
        // The slot fields are new by now, so this passes over a volume that did not get its
        // remembered slot.
        if (volume == nullptr || volume->slot != remembered.slot) continue;
        if (remembered.swept) pass.resumeFrom(remembered.slot, remembered.lastCenter);
        // Set on the volume as well as in the sweep, because runPass copies the volume's group
        // into the sweep again right after.
        volume->group = remembered.group;
        pass.setGroup(remembered.slot, remembered.group);
    }
    // Indices become the generations the volumes have now, which may differ from those they had
    // when remembered.
    for (const auto& [i, j] : memory.touching) {
        ContactSphere* a = i < resume.volumes.size() ? resume.volumes[i].get() : nullptr;
        ContactSphere* b = j < resume.volumes.size() ? resume.volumes[j].get() : nullptr;
        if (a && b) pass.markTouching(ContactPass::pairKey(a->objectId().generation, b->objectId().generation));
    }
    pass.useSweepAxis(memory.sweepAxis);
}

ContactPass ContactsMemory::pass() const {
    ContactPass copy;
    copy.resize(slotCount);
    for (const Volume& volume : volumes) {
        if (volume.slot >= slotCount) continue;
        if (volume.swept) copy.resumeFrom(volume.slot, volume.lastCenter);
        copy.setGroup(volume.slot, volume.group);
    }
    // There are no live ids here, so index + 1 stands in for the generation: the pair 0, 2 is
    // marked under the keys 1 and 3.
    for (const auto& [i, j] : touching) copy.markTouching(ContactPass::pairKey(i + 1, j + 1));
    copy.useSweepAxis(sweepAxis);
    return copy;
}

std::vector<RaycastHit> Contacts::raycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(ray.direction);
    // Written as a negation so that a NaN length is turned away along with zero.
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
        // The hit distance t solves t² - 2·along·t + c = 0, and the smaller root is where the ray
        // enters. A centre 10 ahead with radius 2 gives c = 96, a discriminant of 4 and a distance
        // of 8.
        const float discriminant = along * along - c;
        if (discriminant < 0.0f) continue;
        const float distance = along - std::sqrt(discriminant);
        if (distance > maxDistance) continue;
        hits.push_back({volume, distance, ray.origin + direction * distance});
    }
    // Stable, so hits at equal distance stay in slot order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Tests and sorts every volume just as raycastAll does, so it costs no less.
std::optional<RaycastHit> Contacts::raycast(const Ray& ray, float maxDistance) {
    auto hits = raycastAll(ray, maxDistance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void Contacts::reset() {
    volumes.clear();
    freeSlots.clear();
    pass.clear();
    passRunning = false;
    pendingResume.reset();
}

}  // namespace orbavel
