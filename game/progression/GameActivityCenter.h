#pragma once
// The activity bus: producers push what happened in play (a finished or lost song, a live
// challenge state, a broken challenge, a story action); once per frame, while any handler is
// registered, every pending activity goes to each registered handler whose class accepts its
// kind. An activity nobody accepts waits, across scenes, for a handler that does; only kinds
// that allow it (a lost song) are dropped instead. What a handler pushes while handling waits
// for the next frame.
//
// One bus is kept for the whole run: the first copy to wake keeps itself across scene loads,
// later copies remove their objects at once.
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/progression/IGameActivity.h"
#include "game/progression/IGameActivityHandler.h"

namespace bb {

class GameActivityCenter : public eng::Component {
public:
    static inline eng::Ref<GameActivityCenter> Instance;

    // The kept bus, made on its own object when no scene placed one.
    static GameActivityCenter* GetOrCreate();

    // Queued for the next dispatch; an activity whose id is already queued is refused.
    void PushActivity(std::shared_ptr<IGameActivity> activity);
    // A handler whose id is already registered is refused.
    void Register(IGameActivityHandler* handler);
    void Unregister(IGameActivityHandler* handler);

    // The per-frame dispatch (run from Update; public for tools and tests).
    void Dispatch();

    const std::vector<std::shared_ptr<IGameActivity>>& PendingActivities() const { return pending_; }
    const std::vector<IGameActivityHandler*>& Handlers() const { return handlers_; }

protected:
    void Awake() override;
    void Update() override;

private:
    friend class IGameActivityHandler;
    // A handler being destroyed: forgotten by address, without calling into it.
    void Forget(const IGameActivityHandler* handler);
    bool IsRegistered(const IGameActivityHandler* handler) const;

    std::vector<std::shared_ptr<IGameActivity>> pending_;
    std::vector<IGameActivityHandler*> handlers_;
};

}  // namespace bb
