/*
 * Ties a contact slot to the component's lifetime, taken in the constructor and given back in the
 * destructor, and computes the sphere from the transform whenever asked.
 */
#include "engine/ContactSphere.h"

#include <algorithm>
#include <cmath>

#include "engine/Contacts.h"
#include "engine/GameObject.h"

namespace orbavel {

ContactSphere::ContactSphere() : slot(Contacts::add(*this)) {}

ContactSphere::~ContactSphere() { Contacts::remove(slot, *this); }

void ContactSphere::setContactGroup(std::uint32_t newGroup) {
    group = newGroup;
    Contacts::regroup(slot, *this);
}

Vector3 ContactSphere::center() const { return transform().position(); }

float ContactSphere::radius() const {
    // Mirrored objects have negative scale: (-4, 1, 2) must give radius 2, not 1.
    const Vector3 scale = glm::abs(transform().lossyScale());
    return 0.5f * std::max({scale.x, scale.y, scale.z});
}

}  // namespace orbavel
