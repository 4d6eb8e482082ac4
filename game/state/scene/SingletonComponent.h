#pragma once
// A component of which one copy is kept across scenes; later copies remove themselves.
#include "engine/core/Core.h"
#include "engine/core/base/TypeName.h"

namespace bb {

template <class T> class SingletonComponent : public eng::Component {
public:
    static T* Instance() {
        eng::Ref<T>& held = Held();
        if (!held) {
            T* found = eng::FindObjectOfType<T>();
            if (!found) found = eng::GameObject::Create(eng::TypeName<T>())->template AddComponent<T>();
            held = found;
            eng::DontDestroyOnLoad(found->gameObject());
        }
        return held.get();
    }

protected:
    void Awake() override { KeepSingleInstance(); }

    // True for the kept copy; any other copy destroys itself (the component only).
    bool KeepSingleInstance() {
        if (Instance() == static_cast<T*>(this)) return true;
        eng::Object::Destroy(this);
        return false;
    }

private:
    static eng::Ref<T>& Held() {
        static eng::Ref<T> held;
        return held;
    }
};

}  // namespace bb
