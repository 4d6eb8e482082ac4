#pragma once
// A free-running beat clock: counts frame time and tells its listeners once per beat. Serves on
// its own where no song plays (menus), and as the base of the song clock, whose beat follows the
// music instead.
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace bb {

using TickHandler = std::function<void(int bpm)>;
using BeatHandler = std::function<void(int bpm)>;

class BPMTick : public eng::Component {
public:
    int bpm = 0;  // no beat at all while 0
    float timePerBeat = 0.f;
    // Objects whose ITickable components hear every beat. Those listed before the clock starts
    // are subscribed when it starts; add later ones with AddToTickList.
    std::vector<eng::Ref<eng::GameObject>> listTick;
    int nextBeat = 0;
    float elapsed = 0.f;
    eng::Event<int> onTick;

    // Puts the object in listTick and, once the clock has started, subscribes its listeners.
    void AddToTickList(eng::GameObject* object);
    // Takes the object out of listTick and unsubscribes its listeners.
    void RemoveFromTickList(eng::GameObject* object);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // 60 / bpm, or 0 for no tempo.
    static float SecondsPerBeat(int tempo) { return tempo > 0 ? 60.f / static_cast<float>(tempo) : 0.f; }

private:
    void Subscribe(eng::GameObject* object);
    void Unsubscribe(eng::GameObject* object);

    struct Listener {
        eng::Ref<eng::GameObject> object;
        eng::Subscription id = 0;
    };
    std::vector<Listener> listeners_;
    bool subscribed_ = false;
};

}  // namespace bb
