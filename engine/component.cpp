/*
 * Passes changes of a component's enabled flag to the World and its routines to the
 * RoutineScheduler, with the component as their owner.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !pendingDestroy_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (value == enabled_) return;
    // Must be taken before enabled_ changes, since the World is told the state from before.
    bool was = isActiveAndEnabled();
    enabled_ = value;
    World::Instance().OnEnabledChanged(*this, was);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Routine couldn't be started because the game object '" + gameObject_->name() +
                     "' is inactive");
        // The routine is dropped without running, and the caller gets an empty handle.
        return {};
    }
    return RoutineScheduler::Instance().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Instance().Stop(handle.State());
}

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopOwnedBy(this); }

}  // namespace engine
