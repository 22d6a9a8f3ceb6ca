/*
 * Guards and forwards a component's requests: routines go to Routines under this component's
 * ownership, and destruction goes to World.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace orbavel {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

bool Component::isLiveInScene() const {
    // The owner is tested first because it is null until the component is added to an object.
    return owner && !destroyRequested && !destroyed && owner->isLiveInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!isLiveInScene()) {
        EngineLog::write("ENGINE: routine not started, " + (owner ? owner->name() : std::string("component")) +
                         " is inactive or destroyed");
        return {};
    }
    return Routines::start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle) {
    Routines::stop(handle);
    // Clearing the caller's handle keeps it from naming a routine that was stopped.
    handle = {};
}

void Component::stopAllRoutines() { Routines::stopOwnedBy(objectId()); }

void Component::destroy(Component* component) {
    if (component) World::requestDestroy(*component);
}

}  // namespace orbavel
