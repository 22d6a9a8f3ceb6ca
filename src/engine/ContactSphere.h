#pragma once
// ContactSphere: the spherical contact volume of an object. Its centre is the object's world
// position and its radius 0.5 × the largest component of the object's world scale, so a body
// whose sphere model has diameter 1 is covered exactly. Disable the component to take the volume
// out of contacts and ray casts (a preview body, for instance).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class ContactSphere : public Component {
public:
    ContactSphere();
    ~ContactSphere() override;
    Vector3 center() const;
    float radius() const;
    // Spheres of one nonzero contact group are not reported against each other: their owner has
    // joined them already and a contact between them would change nothing. While in one group a
    // pair counts as apart, so it is reported anew once the group is left.
    void setContactGroup(std::uint32_t group);
    std::uint32_t contactGroup() const { return group; }

private:
    friend class Contacts;
    std::uint32_t slot;  // index in Contacts' arrays; a resumed snapshot may move it
    std::uint32_t group = 0;
};

}  // namespace orbavel
