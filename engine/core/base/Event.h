#pragma once
// Multicast events. Handlers may subscribe, unsubscribe, clear the event or invoke it again
// while it is being invoked; main-thread use only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Handle returned by Subscribe. 0 never names a live subscription.
using Subscription = std::uint64_t;

namespace detail {

// What a ScopedSubscription needs from an event without knowing its argument types.
class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual bool Remove(Subscription id) = 0;
};

}  // namespace detail

// Unsubscribes when it goes. It only holds a weak reference to the event, so it may outlive it.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<detail::EventStateBase> event, Subscription id) noexcept
        : event_(std::move(event)), id_(id) {}
    ~ScopedSubscription() { Reset(); }

    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : event_(std::move(other.event_)), id_(std::exchange(other.id_, 0)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            event_ = std::move(other.event_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    // Unsubscribes now; a no-op when the event is already gone.
    void Reset() noexcept {
        if (id_ != 0) {
            if (auto event = event_.lock()) event->Remove(id_);
        }
        event_.reset();
        id_ = 0;
    }

    Subscription Id() const noexcept { return id_; }

private:
    std::weak_ptr<detail::EventStateBase> event_;
    Subscription id_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Handlers still running in an invoke that outlives us are not called after this.
    ~Event() { Clear(); }

    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            state_ = std::move(other.state_);
        }
        return *this;
    }

    // An empty handler is refused and gets 0.
    Subscription Subscribe(Handler handler) {
        if (!handler) return 0;
        return EnsureState().Add(std::move(handler));
    }

    [[nodiscard]] ScopedSubscription SubscribeScoped(Handler handler) {
        Subscription id = Subscribe(std::move(handler));
        if (id == 0) return {};
        return ScopedSubscription(state_, id);
    }

    // False when the id is not subscribed (already removed, or never was).
    bool Unsubscribe(Subscription id) { return state_ && state_->Remove(id); }

    void Invoke(Args... args) {
        if (!state_) return;
        // A local owner keeps the handler list alive if a handler destroys this event.
        std::shared_ptr<State> state = state_;
        state->Run(args...);
    }

    bool HasListeners() const { return state_ && state_->live > 0; }

    void Clear() {
        if (state_) state_->RemoveAll();
    }

    Subscription operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    bool operator-=(Subscription id) { return Unsubscribe(id); }

private:
    struct Entry {
        Subscription id;
        Handler handler;
        bool removed = false;
    };

    // Entries are kept in id order and never erased while an invoke is running (depth > 0):
    // a removed entry is only marked, so a running handler is never freed under itself and
    // indices stay valid; the list is compacted when the outermost invoke returns.
    struct State final : detail::EventStateBase {
        std::vector<std::unique_ptr<Entry>> entries;
        Subscription nextId = 1;
        std::size_t live = 0;
        int depth = 0;
        bool dirty = false;

        Subscription Add(Handler handler) {
            Subscription id = nextId++;
            entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
            ++live;
            return id;
        }

        bool Remove(Subscription id) override {
            auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                       [](const std::unique_ptr<Entry>& e, Subscription v) { return e->id < v; });
            if (it == entries.end() || (*it)->id != id || (*it)->removed) return false;
            --live;
            if (depth > 0) {
                (*it)->removed = true;
                dirty = true;
            } else {
                entries.erase(it);
            }
            return true;
        }

        void RemoveAll() {
            live = 0;
            if (depth > 0) {
                for (auto& e : entries) e->removed = true;
                dirty = true;
            } else {
                entries.clear();
            }
        }

        void Run(Args&... args) {
            struct DepthGuard {
                State& s;
                explicit DepthGuard(State& st) : s(st) { ++s.depth; }
                ~DepthGuard() {
                    if (--s.depth == 0 && s.dirty) {
                        std::erase_if(s.entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
                        s.dirty = false;
                    }
                }
                DepthGuard(const DepthGuard&) = delete;
                DepthGuard& operator=(const DepthGuard&) = delete;
            } guard(*this);

            // Handlers added during this invoke sit past `count` and wait for the next one.
            const std::size_t count = entries.size();
            for (std::size_t i = 0; i < count; ++i) {
                Entry* entry = entries[i].get();
                if (!entry->removed) entry->handler(args...);
            }
        }
    };

    State& EnsureState() {
        if (!state_) state_ = std::make_shared<State>();
        return *state_;
    }

    std::shared_ptr<State> state_;
};

}  // namespace eng
