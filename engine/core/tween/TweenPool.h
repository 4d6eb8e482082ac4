#pragma once
// Storage for tweens, sequences and their timelines, reused instead of going back to the heap:
// a lane press or a health change makes a tween every few frames, and a frame of steady play
// must not allocate. Freed blocks wait in free lists by size and serve the next tween of that
// size. The memory is the shared block of a handle (control block and tween together), so a
// block is reused only once the last handle to its tween is gone: a stale handle keeps its own
// dead tween and can never reach the one that took its place.
#include <cstddef>

namespace eng::detail {

// `bytes` of storage aligned for any scalar; blocks past the pooled sizes come from the heap.
void* TweenPoolAllocate(std::size_t bytes);
void TweenPoolFree(void* block, std::size_t bytes) noexcept;

template <class T>
struct TweenPoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "pooled blocks are aligned like malloc's");

    TweenPoolAllocator() = default;
    template <class U>
    TweenPoolAllocator(const TweenPoolAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t n) { return static_cast<T*>(TweenPoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { TweenPoolFree(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const TweenPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace eng::detail
