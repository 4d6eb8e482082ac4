#pragma once
// Behaviour attached to a game object, with the engine's lifecycle callbacks.
#include <cstdint>
#include <vector>

#include "engine/core/scene/Object.h"
#include "engine/core/time/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    World& world() const;

    // A disabled component gets no Update; its routines keep running, as with its object active.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Whether this component is of a type that marked itself (MarkKind(ComponentKindBit<T>())):
    // the test hot loops make instead of a dynamic_cast.
    bool HasKind(int bit) const { return (kinds_ >> bit) & 1u; }

    // Routines run on this component: started at once up to their first wait, stopped when
    // the component is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    // Puts this component in the world's list for `slot` (ComponentListSlot<T>()) while it is
    // active and enabled. Called from a constructor, before the component is attached.
    void ListIn(int slot);
    void MarkKind(int bit) { kinds_ = static_cast<std::uint16_t>(kinds_ | (1u << bit)); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty versions tell the world this type has nothing to do in that phase, so it stops
    // calling them; an override never calls them.
    virtual void FixedUpdate() { idlePhases_ |= kIdleFixed; }
    virtual void Update() { idlePhases_ |= kIdleUpdate; }
    virtual void LateUpdate() { idlePhases_ |= kIdleLate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableState_ = false;  // OnEnable ran and OnDisable has not
    std::uint8_t lists_ = 0;     // bit per list slot it joins
    static constexpr std::uint8_t kIdleFixed = 1, kIdleUpdate = 2, kIdleLate = 4;
    std::uint8_t idlePhases_ = 0;  // phases whose empty version ran
    std::uint16_t kinds_ = 0;
    std::uint64_t attachOrder_ = 0;
};

}  // namespace eng
