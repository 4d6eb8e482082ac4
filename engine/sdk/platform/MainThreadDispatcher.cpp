/*
 * Moves callbacks from any thread to the one that made the dispatcher. Posters and the dispatcher
 * share one queue, and its mutex guards the work list and the open flag. Drain takes the whole
 * list at once and runs it unlocked; the destructor closes the queue, after which Post returns
 * false.
 */
#include "engine/sdk/platform/MainThreadDispatcher.h"

#include <utility>

#include "engine/core/base/Log.h"

namespace eng {

MainThreadDispatcher::MainThreadDispatcher() : queue_(std::make_shared<Queue>()) {
    queue_->mainThread = std::this_thread::get_id();
}

MainThreadDispatcher::~MainThreadDispatcher() {
    // Work still queued dies here with its captures, on the main thread; later posts are dropped.
    std::vector<std::function<void()>> dropped;
    {
        // The list is swapped out so the captures are destroyed after the lock is released; a
        // capture whose destructor posts would otherwise lock the same mutex twice.
        std::lock_guard lock(queue_->mutex);
        queue_->open = false;
        dropped.swap(queue_->work);
    }
}

MainThreadDispatcher& MainThreadDispatcher::Current() { return World::Current().GetSystem<MainThreadDispatcher>(); }

void MainThreadDispatcher::Post(std::function<void()> work) { poster().Post(std::move(work)); }

MainThreadPoster MainThreadDispatcher::poster() const { return MainThreadPoster(queue_); }

size_t MainThreadDispatcher::pendingCount() const {
    std::lock_guard lock(queue_->mutex);
    return queue_->work.size();
}

std::thread::id MainThreadDispatcher::mainThreadId() const {
    std::lock_guard lock(queue_->mutex);
    return queue_->mainThread;
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queue_->mutex);
        // The lock ends with this block, so a callback may itself Post without deadlocking.
        batch.swap(queue_->work);
    }
    for (auto& work : batch) {
        // One failing callback must not take the rest of the frame's work with it.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread callback failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread callback failed");
        }
    }
}

bool MainThreadPoster::Post(std::function<void()> work) const {
    if (!queue_ || !work) return false;
    std::lock_guard lock(queue_->mutex);
    if (!queue_->open) return false;
    queue_->work.push_back(std::move(work));
    return true;
}

}  // namespace eng
