/*
 * Assembles the bare body object that PlanetsModel::initPlanet falls back on; its record and list
 * position are filled in there, after create returns.
 */
#include "simulation/PlanetTemplate.h"

#include "engine/ContactSphere.h"
#include "engine/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "simulation/Planet.h"

namespace orbavel::PlanetTemplate {

GameObject& create() {
    GameObject& body = GameObject::create("Planet");
    body.addComponent<Planet>();
    body.addComponent<TrailRenderer>();
    body.addComponent<ContactSphere>();
    return body;
}

}  // namespace orbavel::PlanetTemplate
