#pragma once
// The body template: an object carrying the Planet behaviour, a trail and a spherical contact
// volume; the visual is added by Planet::init. Used when the scene sets no template of its own.
namespace orbavel {
class GameObject;
}

namespace orbavel::PlanetTemplate {

GameObject& create();

}  // namespace orbavel::PlanetTemplate
