#pragma once
#include "engine/component.h"
#include "engine/game_object.h"

namespace engine {

// A manager reached through T::Instance: the first copy registers at creation,
// a later copy destroys its own object, and the registered copy clears
// Instance when it goes. Use SceneSingleton<T> or PersistentSingleton<T>.
//
// Awake and OnDestroy belong to the base so no manager can skip the guard;
// a manager's own set-up goes into OnRegistered (the registered copy only).
// `Base` is the component the manager is otherwise (a map overlay, say).
template <class T, bool Persistent, class Base = Component>
class Singleton : public Base {
public:
    static inline T* Instance = nullptr;

protected:
    // The registered copy, right after it registered.
    virtual void OnRegistered() {}
    // A later copy, just before it destroys its own object.
    virtual void OnDuplicate() {}

    void Awake() final {
        if (Instance != nullptr && Instance != Self()) {
            OnDuplicate();
            Destroy(&this->gameObject());
            return;
        }
        Instance = Self();
        if constexpr (Persistent) DontDestroyOnLoad(this->gameObject());
        OnRegistered();
    }

    void OnDestroy() final {
        if (Instance == Self()) Instance = nullptr;
    }

private:
    T* Self() { return static_cast<T*>(this); }
};

// Lives and goes with its scene.
template <class T, class Base = Component>
using SceneSingleton = Singleton<T, false, Base>;
// Survives scene loads; the copy in the next scene gives way to it.
template <class T, class Base = Component>
using PersistentSingleton = Singleton<T, true, Base>;

}  // namespace engine
