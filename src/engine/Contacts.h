#pragma once
// Contacts: first overlaps between contact spheres, and ray casts against them.
// Once per frame (World's Contacts stage) every live sphere is swept from where it was at the
// last pass to where it is now (see SweptSpheres.h); a pair that touches now and did not at the
// last pass gets onTriggerEnter on both objects. A pair is reported once until it separates,
// that is until a pass ends with the two apart; a fast pair that crosses within one sweep is
// reported and is apart again at once.
// Spheres on the same object never report each other, nor spheres of one contact group.
// Reports are delivered as the sweep finds them, so a report that joins spheres into a group
// spares the sweep their later pairs: a stack of n bodies costs O(n) reports, not O(n²).
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/ContactPass.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace orbavel {

class ContactSphere;
class GameObject;

struct RaycastHit {
    ContactSphere* volume = nullptr;  // valid during the frame of the cast
    float distance = 0.0f;            // along the normalised ray direction
    Vector3 point{0.0f};
    GameObject& object() const;
};

// What the contact passes know of some volumes, so a copy can run ahead (ContactPass) or the
// scene can carry on from it later (Contacts::resume): which slot each holds (pairs are reported
// lower slot first), where its sweep starts, which of them touch, and how new volumes get slots.
struct ContactsMemory {
    struct Volume {
        std::uint32_t slot = 0;
        bool swept = false;     // false: new to the passes, its next sweep starts where it is
        Vector3 lastCenter{0.0f};
        std::uint32_t group = 0;  // its contact group (bodies of one pending merge share one)
    };
    std::vector<Volume> volumes;                                   // in the order asked for
    std::vector<std::pair<std::uint32_t, std::uint32_t>> touching;  // indices into volumes
    std::uint32_t slotCount = 0;
    std::vector<std::uint32_t> freeSlots;  // reused last first
    int sweepAxis = 0;
    // A pass over these volumes alone, keyed by their index + 1 (ContactPass::run's key).
    ContactPass pass() const;
};

class Contacts {
public:
    Contacts() = delete;
    static void runPass();
    // Rays that start inside a sphere do not hit it.
    static std::optional<RaycastHit> raycast(const Ray& ray,
                                             float maxDistance = std::numeric_limits<float>::infinity());
    static std::vector<RaycastHit> raycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity());
    static int sweepAxis() { return pass.sweepAxis(); }
    static ContactsMemory remember(std::span<const ContactSphere* const> of);
    // The given volumes carry on from the memory at the next pass: they take their remembered
    // slots (other volumes move aside) and sweeps, and remembered pairs stay touching.
    static void resume(std::span<ContactSphere* const> volumes, ContactsMemory memory);
    static void reset();

private:
    friend class ContactSphere;
    static std::uint32_t add(ContactSphere& volume);
    static void remove(std::uint32_t slot, const ContactSphere& volume);
    static void regroup(std::uint32_t slot, const ContactSphere& volume);
    static void report(std::uint32_t a, std::uint32_t b);

    static inline std::vector<ContactSphere*> volumes;  // by slot; null where freed
    static inline std::vector<std::uint32_t> freeSlots;
    static inline ContactPass pass;  // by slot, keyed by the volumes' generations
    static inline bool passRunning = false;  // slots freed during a pass are reused after it

    struct PendingResume {
        std::vector<Handle<ContactSphere>> volumes;
        ContactsMemory memory;
    };
    static inline std::optional<PendingResume> pendingResume;
    static void applyResume(const PendingResume& resume);
};

}  // namespace orbavel
