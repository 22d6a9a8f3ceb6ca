#include "engine/ContactSphere.h"

#include <algorithm>
#include <cmath>

#include "engine/Contacts.h"
#include "engine/GameObject.h"

namespace orbavel {

ContactSphere::ContactSphere() : slot(Contacts::add(*this)) {}

ContactSphere::~ContactSphere() { Contacts::remove(slot, *this); }

Vector3 ContactSphere::center() const { return transform().position(); }

float ContactSphere::radius() const {
    const Vector3 scale = glm::abs(transform().lossyScale());
    return 0.5f * std::max({scale.x, scale.y, scale.z});
}

}  // namespace orbavel
