#pragma once
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a game object. The world calls the lifecycle moments:
// Awake at creation (once the whole scene or template it belongs to is built),
// OnEnable/OnDisable as it becomes active or inactive, Start before its first
// Update, Update and LateUpdate every frame, OnDestroy when destroyed, and the
// application's pause and quit.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsPendingDestroy() const { return pendingDestroy_; }
    // False only between construction and AddComponent's attaching it.
    bool attached() const { return gameObject_ != nullptr; }

    // Lower runs earlier among the Start steps of one frame.
    virtual int ExecutionOrder() const { return 0; }

    // Routines owned by this component stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's Transform has just changed parent (its local values as they were).
    virtual void OnTransformParentChanged() {}

public:
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;     // OnDestroy ran
    bool pendingDestroy_ = false;
};

}  // namespace engine
