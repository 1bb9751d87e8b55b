#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace engine {

// Owns every game object and drives the lifecycle moments. One per process;
// the main loop calls the per-frame steps in order.
class World {
public:
    static World& Instance();

    // While a build scope is open, new components wait for their Awake until
    // the outermost scope closes: a scene or template is fully built first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Frame steps.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Scene handling.
    int activeSceneId() const { return activeSceneId_; }
    void SetActiveSceneId(int id) { activeSceneId_ = id; }
    // Destroys at once every object that is not persistent (scene unload).
    void UnloadSceneObjects();
    // Destroys everything at once (tests and shutdown).
    void Clear();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Lookups over active objects, in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;

    // Moves on whenever an object or component is created or leaves (together
    // with Transform::treeVersion, what lists kept from a search check against).
    std::uint64_t contentVersion() const { return contentVersion_; }

    // Components waiting for their first-frame step.
    bool HasPendingStarts() const { return !pendingStart_.empty(); }

    // Internal (GameObject, Component).
    GameObject& CreateObject(std::string name, Transform* parent);
    void OnComponentAdded(Component& c);
    void OnActiveChanged(GameObject& g, bool wasActive);
    void OnEnabledChanged(Component& c, bool wasActiveAndEnabled);
    void RequestDestroy(GameObject& g);
    void RequestDestroy(Component& c);

private:
    void ActivateComponent(Component& c);    // Awake if due, OnEnable, queue Start
    void DeactivateComponent(Component& c);  // OnDisable, stop routines
    void DestroyNow(GameObject& g);
    void DestroyComponentNow(Component& c);
    void Compact();
    template <class Step>
    void ForEachRunning(Step step);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    int buildDepth_ = 0;
    int activeSceneId_ = 1;
    bool needsCompact_ = false;
    std::uint64_t contentVersion_ = 1;
    // A running component and its place (object, component index): see ForEachRunning.
    struct Running {
        Component* component;
        std::uint32_t object, index;
    };
    std::vector<Running> running_;
    std::uint64_t runningVersion_ = 0, runningTree_ = 0, compactions_ = 0;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Instance().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Instance().FindObjectsOfType<T>(includeInactive);
}

// Opens a build scope for the lifetime of the value.
class BuildScope {
public:
    BuildScope() { World::Instance().BeginBuild(); }
    ~BuildScope() { World::Instance().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
