#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace engine {

// A scene object: name, tag, layer, active flag, a transform and components.
// Created through GameObject::Create (owned by the world), destroyed with
// Destroy at the end of the frame.
class GameObject : public Object {
public:
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        return keptVersion_ == Transform::treeVersion() ? keptActive_ : WorkOutActive();
    }
    void SetActive(bool value);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool IsPersistent() const;
    int sceneId() const { return sceneId_; }

private:
    friend class World;
    friend void DontDestroyOnLoad(GameObject& object);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    bool WorkOutActive() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    int sceneId_ = 0;
    // activeInHierarchy is asked for every object many times a frame: the
    // answer is kept until any active flag or parent link changes.
    mutable std::uint64_t keptVersion_ = 0;
    mutable bool keptActive_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
        if (auto* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        if (!includeInactive && !g.activeInHierarchy()) return;
        for (T* c : g.GetComponents<T>()) out.push_back(c);
        for (Transform* child : g.transform().children()) walk(child->gameObject());
    };
    walk(*this);
    return out;
}

// A template object: a factory that builds a fresh object tree under a parent.
// Instantiate runs it so that the whole tree is built before any Awake.
using Template = std::function<GameObject&(Transform* parent)>;

GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
template <class T>
T* Instantiate(const Template& tmpl, Transform* parent = nullptr) {
    return Instantiate(tmpl, parent).GetComponent<T>();
}

// Deferred to the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Survives scene loads (applies to the object's root).
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
