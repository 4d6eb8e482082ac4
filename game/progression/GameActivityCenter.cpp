/*
 * Queues pushed activities and, from Update, matches each one's kind name against the registered
 * handlers' declarations. Handlers are raw pointers the bus does not own, so their destructor and
 * Dispose, also defined here, take them off the list. Both the queue and the handler list can
 * change while a handler runs, which is why Dispatch works on copies and checks registration again
 * before each call.
 */
#include "game/progression/GameActivityCenter.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

namespace bb {

// ---------------------------------------------------------------- handler

IGameActivityHandler::~IGameActivityHandler() {
    // By now the derived handler is already destroyed, so its overrides can't be reached; hence
    // Forget and not Unregister, which calls Id().
    if (GameActivityCenter* bus = GameActivityCenter::Instance.get()) bus->Forget(this);
}

void IGameActivityHandler::Dispose() {
    if (GameActivityCenter* bus = GameActivityCenter::Instance.get()) bus->Unregister(this);
}

// ---------------------------------------------------------------- bus

GameActivityCenter* GameActivityCenter::GetOrCreate() {
    // Awake is what sets Instance, so the return below relies on it having run.
    if (!Instance) eng::GameObject::Create("GameActivityCenter")->AddComponent<GameActivityCenter>();
    return Instance.get();
}

void GameActivityCenter::Awake() {
    if (Instance && Instance.get() != this) {
        eng::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    eng::DontDestroyOnLoad(gameObject());
}

void GameActivityCenter::Update() { Dispatch(); }

void GameActivityCenter::PushActivity(std::shared_ptr<IGameActivity> activity) {
    if (!activity) {
        eng::Log::Warning("PushActivity :: no activity");
        return;
    }
    const std::string& id = activity->Id();
    const bool queued = std::any_of(pending_.begin(), pending_.end(),
                                    [&id](const std::shared_ptr<IGameActivity>& a) { return a->Id() == id; });
    if (queued)
        eng::Log::Warning("Double activity: " + id);
    else
        pending_.push_back(activity);
    // Logged after a refusal too. It still reads `activity`, so the push above copies the pointer
    // instead of moving it.
    eng::Log::Info("PushActivity, " + activity->KindName() + ", handler: " + std::to_string(handlers_.size()));
}

void GameActivityCenter::Register(IGameActivityHandler* handler) {
    if (!handler) return;
    eng::Log::Info("REGISTER HANDLER: " + handler->Id());
    const std::string& id = handler->Id();
    const bool known = std::any_of(handlers_.begin(), handlers_.end(),
                                   [&id](const IGameActivityHandler* h) { return h->Id() == id; });
    if (known) {
        eng::Log::Warning("Handler type: " + handler->ClassName() + " is existing");
        return;
    }
    eng::Log::Info("REGISTER HANDLER: " + handler->ClassName() + ", act: " + std::to_string(pending_.size()));
    handlers_.push_back(handler);
}

void GameActivityCenter::Unregister(IGameActivityHandler* handler) {
    if (!handler) return;
    const std::string id = handler->Id();
    eng::Log::Info("UNREGISTER HANDLER: " + id);
    std::erase_if(handlers_, [&id](const IGameActivityHandler* h) { return h->Id() == id; });
}

void GameActivityCenter::Forget(const IGameActivityHandler* handler) { std::erase(handlers_, handler); }

bool GameActivityCenter::IsRegistered(const IGameActivityHandler* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void GameActivityCenter::Dispatch() {
    // With no handlers this returns before the drop rule, so even a droppable activity stays
    // queued.
    if (pending_.empty() || handlers_.empty()) return;
    eng::Log::Info("CURRENT UNHANDLE ACTIVITY: " + std::to_string(pending_.size()));

    // A handler may push during the loop and make pending_ reallocate; the copy keeps the
    // iteration valid.
    const std::vector<std::shared_ptr<IGameActivity>> snapshot = pending_;
    std::unordered_set<std::string> handled;
    for (const std::shared_ptr<IGameActivity>& activity : snapshot) {
        const std::string kind = activity->KindName();
        // Gathered anew for each activity: a handler registered during a call misses the current
        // activity but can get the later ones.
        std::vector<IGameActivityHandler*> accepting;
        for (IGameActivityHandler* handler : handlers_)
            if (handler->HandleActivity().CanHandle(kind)) accepting.push_back(handler);
        // A droppable activity nobody accepts goes on with an empty list: no call is made, but its
        // id is marked and the final erase removes it.
        if (accepting.empty() && !activity->DropWhenUnhandled()) continue;

        std::string names;
        for (IGameActivityHandler* handler : accepting) {
            if (!names.empty()) names += ", ";
            names += handler->ClassName();
        }
        eng::Log::Info("HANDLER: " + names);
        // Marked before the calls: an activity is delivered in one dispatch only, whatever its
        // handlers do, so a failing handler never sees it again.
        handled.insert(activity->Id());

        for (IGameActivityHandler* handler : accepting) {
            // An earlier handler may have taken this one off the bus (or destroyed it).
            if (!IsRegistered(handler)) continue;
            // Copied, because Handle may destroy the handler and the id is still logged
            // afterwards.
            const std::string handlerId = handler->Id();
            eng::Log::Info("HANDLER: START " + handlerId);
            try {
                handler->Handle(activity);
            } catch (const std::exception& e) {
                eng::Log::Error("HANDLER: FAILED " + handlerId + " :: " + kind + " :: " + e.what());
            } catch (...) {
                eng::Log::Error("HANDLER: FAILED " + handlerId + " :: " + kind);
            }
            eng::Log::Info("HANDLER: END " + handlerId);
        }
    }
    eng::Log::Info("HANDLED: " + std::to_string(handled.size()));
    // Erased by id rather than cleared, so waiting and newly pushed activities survive: with 3
    // queued, 1 handled and 1 pushed meanwhile, 3 remain.
    std::erase_if(pending_, [&handled](const std::shared_ptr<IGameActivity>& a) { return handled.count(a->Id()) != 0; });
}

}  // namespace bb
