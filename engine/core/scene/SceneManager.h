/*
 * Gives game code static shortcuts to the current world for scene loading, object lookup and
 * quitting. Nothing is stored here: each call goes through World::Current(), so it acts on
 * whichever world is current at that moment.
 */
#pragma once
// Scene loading for game code, on the current world.
#include <memory>
#include <string>

#include "engine/core/scene/World.h"

namespace eng {

class SceneManager {
public:
    static void Register(const std::string& name, World::SceneBuilder builder) {
        World::Current().RegisterScene(name, std::move(builder));
    }
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name) {
        return World::Current().LoadSceneAsync(name);
    }
    // Only queues the load and drops its operation; the swap happens in a later Tick, so the old
    // scene is still active when this returns.
    static void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
    static const Scene& GetActiveScene() { return World::Current().activeScene(); }
    static const std::string& ActiveSceneName() { return World::Current().activeScene().name; }
};

inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
// Checked here because gameObject() is read first; the overload above leaves the null check to the
// world.
inline void DontDestroyOnLoad(Component* component) {
    if (component) World::Current().DontDestroyOnLoad(component->gameObject());
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

class Application {
public:
    static void Quit() { World::Current().RequestQuit(); }
    static bool isQuitting() { return World::Current().isQuitting(); }
    static int targetFrameRate() { return World::Current().targetFrameRate; }
    static void setTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
};

}  // namespace eng
