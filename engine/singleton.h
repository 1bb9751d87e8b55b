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
template <class T, bool Persistent>
class Singleton : public Component {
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
            Destroy(&gameObject());
            return;
        }
        Instance = Self();
        if constexpr (Persistent) DontDestroyOnLoad(gameObject());
        OnRegistered();
    }

    void OnDestroy() final {
        if (Instance == Self()) Instance = nullptr;
    }

private:
    T* Self() { return static_cast<T*>(this); }
};

// Lives and goes with its scene.
template <class T>
using SceneSingleton = Singleton<T, false>;
// Survives scene loads; the copy in the next scene gives way to it.
template <class T>
using PersistentSingleton = Singleton<T, true>;

}  // namespace engine
