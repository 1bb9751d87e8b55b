/*
 * Implements the object side of the hierarchy and hands lifecycle work to World: creation,
 * attached components, active changes and destruction are passed on to it. The shared
 * Transform::treeVersion_ ties the active state together. Code that changes an active flag or a
 * parent link must raise it, or objects keep stale answers in keptActive_.
 */
#include "engine/game_object.h"

#include "engine/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the world and destroyed with us; just unlink.
    transform_.SetParent(nullptr);
    // The links are cut directly, not through SetParent, so the version has to be raised by hand
    // here.
    for (Transform* child : transform_.children_) child->parent_ = nullptr;
    if (!transform_.children_.empty()) ++Transform::treeVersion_;
    transform_.children_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Instance().CreateObject(std::move(name), parent);
}

bool GameObject::WorkOutActive() const {
    const std::uint64_t version = Transform::treeVersion();
    const Transform* parent = transform_.parent();
    // Asking the parent refreshes its kept answer too, so a walk up a deep tree is shared by
    // siblings until the version changes.
    keptActive_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    keptVersion_ = version;
    return keptActive_;
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf_) return;
    // Must be read before the flag changes, because the world is told the earlier state.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    ++Transform::treeVersion_;
    World::Instance().OnActiveChanged(*this, was);
}

bool GameObject::IsPersistent() const { return sceneId_ == -1; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Set before the world hears of the component, so gameObject() is valid from then on.
    c->gameObject_ = this;
    components_.push_back(std::move(c));
    World::Instance().OnComponentAdded(*components_.back());
}

GameObject& Instantiate(const Template& tmpl, Transform* parent) {
    BuildScope scope;
    return tmpl(parent);
}

void Destroy(GameObject* object) {
    if (object) World::Instance().RequestDestroy(*object);
}

void Destroy(Component* component) {
    if (component) World::Instance().RequestDestroy(*component);
}

void DontDestroyOnLoad(GameObject& object) {
    std::function<void(Transform&)> mark = [&](Transform& t) {
        t.gameObject().sceneId_ = -1;
        for (Transform* c : t.children()) mark(*c);
    };
    // Starts at the root, so marking a child also marks its parents and siblings. Objects added to
    // the tree later are not marked by this call.
    mark(*object.transform().root());
}

}  // namespace engine
