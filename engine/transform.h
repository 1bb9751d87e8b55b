#pragma once
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

// Position, scale and rotation of a game object relative to its parent, plus the
// parent/children tree with sibling order (which also orders drawing and layout).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    // Rotation about the view axis, in degrees.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    // World-space values through the parent chain.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Keeps the local values (the world position follows the new parent), or
    // with worldPositionStays the world position (scale and rotation stay local).
    void SetParent(Transform* newParent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    // Moves on whenever any object's parent or active flag changes: what
    // answers kept from walks up the tree check against.
    static std::uint64_t treeVersion() { return treeVersion_; }

private:
    static inline std::uint64_t treeVersion_ = 1;
    friend class GameObject;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace engine
