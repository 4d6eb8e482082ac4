/*
 * Keeps a mutex-guarded table from names to callables and runs them on request. Registering hands
 * back a token carrying the name and an id; when the token is reset or destroyed, it removes the
 * entry only if that id is still the one stored. The table lives in a shared state that tokens
 * reference weakly, so either side can go first. Callables are held by shared pointer, so an
 * invocation can finish on its own reference while the table changes.
 */
#include "engine/core/base/ActionRegistry.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/core/base/Log.h"

namespace eng {

struct ActionRegistry::State {
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Action> action;
    };
    mutable std::mutex mutex;
    std::map<std::string, Entry, std::less<>> actions;
    // Ids start at 1 because a token with id 0 holds nothing and skips the lookup.
    std::uint64_t nextId = 1;
};

ActionRegistry::Token::Token(std::weak_ptr<State> state, std::string name, std::uint64_t id)
    : state_(std::move(state)), name_(std::move(name)), id_(id) {}

ActionRegistry::Token::~Token() { Reset(); }

// The source's id becomes 0, so its destructor leaves the entry to the new owner.
ActionRegistry::Token::Token(Token&& other) noexcept
    : state_(std::move(other.state_)), name_(std::move(other.name_)), id_(std::exchange(other.id_, 0)) {}

ActionRegistry::Token& ActionRegistry::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        name_ = std::move(other.name_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ActionRegistry::Token::Reset() noexcept {
    if (id_ != 0) {
        if (auto state = state_.lock()) {
            std::shared_ptr<Action> dropped;  // released after unlocking: its captures may do anything
            std::lock_guard lock(state->mutex);
            auto it = state->actions.find(name_);
            // After a second Register of the same name, say id 1 then id 2, the first token finds
            // id 2 here and leaves the newer action in place.
            if (it != state->actions.end() && it->second.id == id_) {
                dropped = std::move(it->second.action);
                state->actions.erase(it);
            }
        }
    }
    state_.reset();
    name_.clear();
    id_ = 0;
}

ActionRegistry::ActionRegistry() : state_(std::make_shared<State>()) {}

ActionRegistry::~ActionRegistry() = default;

ActionRegistry::Token ActionRegistry::Register(std::string name, Action action) {
    if (!action) {
        Log::Warning("Action without a body refused :: " + name);
        return {};
    }
    bool replaced = false;
    std::uint64_t id = 0;
    // Outlives the locked block below, so a replaced action's captures are destroyed with the
    // mutex free.
    std::shared_ptr<Action> old;
    {
        std::lock_guard lock(state_->mutex);
        id = state_->nextId++;
        auto it = state_->actions.find(name);
        if (it != state_->actions.end()) {
            replaced = true;
            old = std::exchange(it->second, State::Entry{id, std::make_shared<Action>(std::move(action))}).action;
        } else {
            state_->actions.emplace(name, State::Entry{id, std::make_shared<Action>(std::move(action))});
        }
    }
    if (replaced) Log::Warning("Action registered twice, replacing :: " + name);
    return Token(state_, std::move(name), id);
}

bool ActionRegistry::Unregister(std::string_view name) {
    // Declared before the guard: locals are destroyed in reverse order, so the mutex is unlocked
    // first.
    std::shared_ptr<Action> dropped;
    std::lock_guard lock(state_->mutex);
    auto it = state_->actions.find(name);
    if (it == state_->actions.end()) return false;
    dropped = std::move(it->second.action);
    state_->actions.erase(it);
    return true;
}

bool ActionRegistry::Invoke(std::string_view name) {
    std::shared_ptr<Action> action;
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->actions.find(name);
        if (it != state_->actions.end()) action = it->second.action;
    }
    if (!action) {
        Log::Warning("Unknown action :: " + std::string(name));
        return false;
    }
    // Run unlocked and from our own copy, so the action may register or unregister names,
    // itself included.
    (*action)();
    return true;
}

bool ActionRegistry::Has(std::string_view name) const {
    std::lock_guard lock(state_->mutex);
    return state_->actions.find(name) != state_->actions.end();
}

ActionRegistry& ActionRegistry::Global() {
    static ActionRegistry registry;
    return registry;
}

}  // namespace eng
