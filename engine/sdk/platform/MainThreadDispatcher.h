#pragma once
// Runs work posted from any thread on the main thread, at the start of the next frame.
//
// SDKs call back on threads of their own; game code must only ever run on the main thread.
// Post takes a mutex and queues; the world drains the queue at BeginFrame, in posting order.
// Work posted while the queue drains (from the main thread or another) waits for the frame
// after, so "next frame" holds for every post.
//
// Get the dispatcher on the main thread (`World::Current().GetSystem<MainThreadDispatcher>()`)
// and hand threads a MainThreadPoster: it stays safe to use after the world is gone (the work
// is then dropped).
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/scene/World.h"

namespace eng {

class MainThreadPoster;

class MainThreadDispatcher : public WorldSystem {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher() override;

    // The current world's dispatcher. Main thread only.
    static MainThreadDispatcher& Current();

    // Any thread.
    void Post(std::function<void()> work);
    MainThreadPoster poster() const;
    size_t pendingCount() const;
    // The thread the dispatcher was made on, where its work runs.
    std::thread::id mainThreadId() const;
    bool IsMainThread() const { return std::this_thread::get_id() == mainThreadId(); }

    // Runs what was queued before this call. The world calls it at BeginFrame.
    void Drain();

    void BeginFrame() override { Drain(); }

    // The queue shared with posters; outlives the dispatcher while a poster holds it.
    struct Queue {
        mutable std::mutex mutex;
        std::vector<std::function<void()>> work;
        std::thread::id mainThread;
        bool open = true;  // false once the dispatcher is gone: posts are dropped
    };

private:
    std::shared_ptr<Queue> queue_;
};

// A copyable handle that posts to one dispatcher from any thread.
class MainThreadPoster {
public:
    MainThreadPoster() = default;
    explicit MainThreadPoster(std::shared_ptr<MainThreadDispatcher::Queue> queue) : queue_(std::move(queue)) {}

    // False (and the work dropped) when the handle is empty or its dispatcher is gone.
    bool Post(std::function<void()> work) const;
    explicit operator bool() const { return queue_ != nullptr; }

private:
    std::shared_ptr<MainThreadDispatcher::Queue> queue_;
};

}  // namespace eng
