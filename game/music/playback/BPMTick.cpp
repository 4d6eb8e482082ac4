/*
 * Turns frame time into beats and passes each one to the ITickable components of the listed
 * objects. Until Start runs, objects are merely collected in listTick; from then on adding one
 * also subscribes it.
 */
#include "game/music/playback/BPMTick.h"

#include <algorithm>
#include <cmath>

#include "game/music/playback/ITickable.h"

namespace bb {

void BPMTick::Start() {
    subscribed_ = true;
    for (const auto& object : listTick)
        if (object) Subscribe(object.get());
    timePerBeat = SecondsPerBeat(bpm);
}

void BPMTick::Update() {
    timePerBeat = SecondsPerBeat(bpm);
    // Time is counted even while there is no tempo.
    elapsed += eng::Time::deltaTime();
    if (timePerBeat <= 0.f) return;
    // At 120 bpm a beat lasts 0.5 s. With nextBeat at 1 and elapsed at 1.3, one tick is raised and
    // nextBeat becomes 3, so missed beats are not made up.
    if (elapsed > timePerBeat * static_cast<float>(nextBeat)) {
        nextBeat = static_cast<int>(std::floor(elapsed / timePerBeat)) + 1;
        onTick.Invoke(bpm);
    }
}

void BPMTick::OnDestroy() {
    for (Listener& l : listeners_) onTick.Unsubscribe(l.id);
    listeners_.clear();
    subscribed_ = false;
}

void BPMTick::AddToTickList(eng::GameObject* object) {
    if (!object) return;
    bool listed = std::any_of(listTick.begin(), listTick.end(), [&](const auto& r) { return r.get() == object; });
    if (!listed) listTick.emplace_back(object);
    if (subscribed_) Subscribe(object);
}

void BPMTick::RemoveFromTickList(eng::GameObject* object) {
    if (!object) return;
    std::erase_if(listTick, [&](const auto& r) { return r.get() == object || !r; });
    Unsubscribe(object);
}

void BPMTick::Subscribe(eng::GameObject* object) {
    // A component added to an object that already listens is therefore not picked up by adding the
    // object again.
    for (const Listener& l : listeners_)
        if (l.object.get() == object) return;  // already listening
    for (ITickable* tickable : object->GetComponents<ITickable>()) {
        // A listener that has gone since is passed over rather than called.
        eng::Ref<eng::GameObject> owner(object);
        auto* asComponent = dynamic_cast<eng::Component*>(tickable);
        eng::Ref<eng::Component> alive(asComponent);
        eng::Subscription id = onTick.Subscribe([tickable, alive](int tempo) {
            if (alive) tickable->Tick(tempo);
        });
        listeners_.push_back({owner, id});
    }
}

void BPMTick::Unsubscribe(eng::GameObject* object) {
    // Entries whose object has died are swept out along with the one asked for.
    std::erase_if(listeners_, [&](const Listener& l) {
        if (l.object.get() != object && l.object) return false;
        onTick.Unsubscribe(l.id);
        return true;
    });
}

}  // namespace bb
