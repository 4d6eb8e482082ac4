#pragma once
// A long-lived component of which there is one: found in the loaded scenes or made on first
// use, then kept across scene loads.
#include <mutex>

#include "engine/core/Core.h"
#include "engine/core/base/TypeName.h"

namespace bb {

template <class T> class Singleton : public eng::Component {
public:
    static T* Instance() {
        Slot& slot = GetSlot();
        if (slot.quitWorld == eng::World::Current().id() || eng::Application::isQuitting()) {
            eng::Log::Warning("[Singleton] Instance '" + eng::TypeName<T>() +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(slot.mutex);
        if (!slot.instance) {
            std::vector<T*> found = eng::FindObjectsOfType<T>();
            if (found.size() > 1) {
                eng::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
                slot.instance = found.front();
                return found.front();
            }
            if (found.empty()) {
                eng::GameObject* go = eng::GameObject::Create("(singleton) " + eng::TypeName<T>());
                T* created = go->AddComponent<T>();
                slot.instance = created;
                created->OnCreated();
                eng::DontDestroyOnLoad(go);
                eng::Log::Info("[Singleton] An instance of " + eng::TypeName<T>() + " is needed in the scene, so '" +
                               go->name() + "' was created because one was needed, and it stays across scene loads.");
            } else {
                slot.instance = found.front();
                eng::Log::Info("[Singleton] Using instance already created: " + found.front()->gameObject()->name());
                eng::DontDestroyOnLoad(found.front()->gameObject());
            }
        }
        return slot.instance.get();
    }

    // Runs once right after Instance made the object.
    virtual void OnCreated() {}

protected:
    void Awake() override {
        Slot& slot = GetSlot();
        std::lock_guard lock(slot.mutex);
        slot.instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        Slot& slot = GetSlot();
        std::lock_guard lock(slot.mutex);
        // Only the end of the application stops new instances; a copy that dies with its
        // scene just leaves the place free for the next one.
        // The held Ref already reads as null.
        if (eng::Application::isQuitting()) slot.quitWorld = eng::World::Current().id();
    }

private:
    struct Slot {
        std::recursive_mutex mutex;  // the new instance's Awake runs under it
        eng::Ref<T> instance;
        std::uint64_t quitWorld = 0;  // the world that quit with this type destroyed
    };
    static Slot& GetSlot() {
        static Slot slot;
        return slot;
    }
};

}  // namespace bb
