#pragma once
// Contacts: first overlaps between contact spheres, and ray casts against them.
// Once per frame (World's Contacts stage) every live sphere is swept from where it was at the
// last pass to where it is now (see SweptSpheres.h); a pair that touches now and did not at the
// last pass gets onTriggerEnter on both objects. A pair is reported once until it separates,
// that is until a pass ends with the two apart; a fast pair that crosses within one sweep is
// reported and is apart again at once.
// Spheres on the same object never report each other.
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SweptSpheres.h"

namespace orbavel {

class ContactSphere;
class GameObject;

struct RaycastHit {
    ContactSphere* volume = nullptr;  // valid during the frame of the cast
    float distance = 0.0f;            // along the normalised ray direction
    Vector3 point{0.0f};
    GameObject& object() const;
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
    static int sweepAxis() { return sweep.axis(); }
    static void reset();

private:
    friend class ContactSphere;
    static std::uint32_t add(ContactSphere& volume);
    static void remove(std::uint32_t slot, const ContactSphere& volume);

    static inline std::vector<ContactSphere*> volumes;  // by slot; null where freed
    static inline std::vector<std::uint32_t> freeSlots;
    static inline std::vector<std::uint8_t> livePreviously;  // by slot: swept from the last end
    static inline SweptSpheres spheres;
    static inline SortAndSweep sweep;
    static inline std::vector<SpherePair> found;
    static inline std::unordered_set<std::uint64_t> touching;  // overlapping at the last pass, by generations
    static inline std::unordered_set<std::uint64_t> nowTouching;
};

}  // namespace orbavel
