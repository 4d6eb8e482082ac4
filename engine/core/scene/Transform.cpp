/*
 * Keeps a tree of local positions, rotations and scales, and derives world values from it on
 * demand. Setters write the local value and mark this transform and its subtree dirty; the three
 * matrix getters rebuild what is dirty on the next read, the world matrix pulling in the parents'
 * ones first. World setters convert their input into the parent's space before storing it. Changes
 * of parent also tell the owning game object, whose active state depends on the hierarchy.
 */
#include "engine/core/scene/Transform.h"

#include <algorithm>

#include "engine/core/scene/GameObject.h"

namespace eng {

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = glm::quat(glm::radians(degrees));
    LocalChanged();
}

glm::mat4 Transform::localMatrix() const { return LocalMatrixRef(); }

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrixRef(); }

glm::mat4 Transform::worldToLocalMatrix() const { return InverseMatrixRef(); }

const glm::mat4& Transform::LocalMatrixRef() const {
    if (localDirty_) {
        // Translate * rotate * scale written out (objects move and scale every frame): the
        // rotation's columns scaled, the position last, with the products by 0 and 1 left out.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        // Column 0 is the rotated x axis times the x scale: with no rotation and a scale of (2, 1,
        // 1) it is (2, 0, 0, 0).
        local_[0] = glm::vec4(r[0], 0.f) * localScale_.x;
        local_[1] = glm::vec4(r[1], 0.f) * localScale_.y;
        local_[2] = glm::vec4(r[2], 0.f) * localScale_.z;
        local_[3] = glm::vec4(localPosition_, 1.f);
        localDirty_ = false;
    }
    return local_;
}

const glm::mat4& Transform::WorldMatrixRef() const {
    if (worldDirty_) {
        // The recursion stops at the first clean ancestor and leaves each parent it passed clean,
        // which WorldChanged relies on when it stops marking early.
        world_ = parent_ ? parent_->WorldMatrixRef() * LocalMatrixRef() : LocalMatrixRef();
        worldDirty_ = false;
    }
    return world_;
}

const glm::mat4& Transform::InverseMatrixRef() const {
    if (inverseDirty_) {
        inverse_ = glm::inverse(WorldMatrixRef());
        inverseDirty_ = false;
    }
    return inverse_;
}

// An object's own rotation and scale don't move its origin, so the parent's matrix is enough and
// this one's needn't be rebuilt.
glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return glm::vec3(parent_->WorldMatrixRef() * glm::vec4(localPosition_, 1.f));
}

void Transform::setPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? glm::vec3(parent_->InverseMatrixRef() * glm::vec4(p, 1.f)) : p;
    LocalChanged();
}

glm::quat Transform::rotation() const {
    glm::quat r = localRotation_;
    // Walks from the nearest parent up to the root, so each step multiplies on the left.
    for (const Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
    return r;
}

void Transform::setRotation(const glm::quat& r) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * r : r;
    LocalChanged();
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // A plain product per axis; the skew that a rotated child gets under an unevenly scaled parent
    // is not in it.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrixRef() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(InverseMatrixRef() * glm::vec4(world, 1.f));
}

// Turns the vector by rotation alone: scale and position have no effect on it.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    WorldChanged();
    owner_->InvalidateActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;
    // The world values and the active state must be read before detaching, as they depend on the
    // old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    WorldChanged();
    owner_->InvalidateActiveInHierarchy();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.f);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. A parent scale of 0
        // gives 0 instead of a division by zero.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                                ps.z != 0 ? worldScale.z / ps.z : 0.f);
        LocalChanged();
    }
    owner_->OnParentChanged(wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places with this child already taken out. Moving A to 2 in A, B, C leaves
    // B, C and then gives B, C, A; a larger index also lands at the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// An empty path returns this transform. Inactive children are found too, destroyed ones are
// skipped, and the first match among siblings wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (!c->owner_->IsDestroyed() && c->owner_->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        // "arm/hand" looks for "arm" first and goes on with "hand" below it; without a slash the
        // rest is empty and the loop ends.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace eng
