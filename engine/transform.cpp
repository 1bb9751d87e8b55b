/*
 * Maps points between local and world space by walking the parent chain, and keeps parent and
 * children links in step. Only local values are stored, so world position, scale and rotation are
 * worked out again on each call, at a cost that grows with depth. Reparenting moves treeVersion_
 * on, while reordering siblings leaves it alone.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"

namespace engine {
namespace {
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: (1, 0, 0) with scale 2, rotation 90 and position (5, 0, 0)
    // becomes (2, 0, 0), (0, 2, 0) and then (5, 2, 0).
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = Rotate(scaled, localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse order, so the outermost ancestor is undone first.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 v = Rotate(inParent - localPosition_, -localRotation_);
    // A scale of 0 has no inverse; that axis gives 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Has to be read before the links change, since position() walks the old parent.
    const Vec3 worldBefore = worldPositionStays ? position() : Vec3{};
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    ++treeVersion_;
    if (parent_) parent_->children_.push_back(this);
    // A dying object is only being unlinked: nothing of it is placed again.
    if (!owner_->IsAlive()) return;
    for (const auto& c : owner_->components()) c->OnTransformParentChanged();
    if (worldPositionStays) SetPosition(worldBefore);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped against the list without this transform. SetAsLastSibling among 3 children passes 3,
    // which becomes 2, the end of the remaining pair.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
