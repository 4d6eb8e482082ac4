/*
 * Keeps an object's active state and components, and tells the world when they change. Activity in
 * the hierarchy is worked out from the parents on demand and cached.
 */
#include "engine/core/scene/GameObject.h"

#include "engine/core/scene/World.h"

namespace eng {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().Find(name); }

GameObject::GameObject(World& world, std::string name) : Object(std::move(name)), world_(&world) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (!activeCacheValid_) {
        const Transform* parent = transform_.parent();
        activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
        activeCacheValid_ = true;
    }
    return activeInHierarchy_;
}

void GameObject::InvalidateActiveInHierarchy() {
    if (!activeCacheValid_) return;
    activeCacheValid_ = false;
    for (Transform* child : transform_.children()) child->gameObject()->InvalidateActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    // The caches are dropped before the world is told, so activeInHierarchy() already gives the
    // new answer.
    InvalidateActiveInHierarchy();
    world_->RefreshActivation(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set first because the component's world() and transform() dereference it.
    c->gameObject_ = this;
    c->setName(name());
    components_.push_back(std::move(component));
    world_->OnComponentAttached(c);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    // An object that becomes a root keeps its scene.
    if (Transform* p = transform_.parent()) world_->SetSceneOfSubtree(this, p->gameObject()->scene_);
    // A move from an active parent to an inactive one refreshes; a move between two active parents
    // does not.
    if (wasActiveInHierarchy != activeInHierarchy()) world_->RefreshActivation(this);
}

}  // namespace eng
