#pragma once
// PlanetsMaterialsMB: the catalogue's scene object. Waking it (before the model's scene start)
// rebuilds the class-wide catalogue from the templates the scene gives it, the game's own by default.
#include "engine/Component.h"
#include "simulation/GameSceneArt.h"
#include "simulation/PlanetsMaterials.h"

namespace orbavel {

class PlanetsMaterialsMB : public Component {
public:
    PlanetsMaterials::Templates templates = GameSceneArt::templates();

    void awake() override { PlanetsMaterials::wake(templates); }
};

}  // namespace orbavel
