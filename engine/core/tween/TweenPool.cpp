#include "engine/core/tween/TweenPool.h"

#include <array>
#include <new>

namespace eng::detail {
namespace {

// Size classes of 16 bytes up to 1 KiB cover every tween, sequence and timeline of a few dozen
// entries; anything bigger is rare and goes to the heap.
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Set once a thread's lists are destroyed: tweens freed later (held by statics) go to the heap.
thread_local bool gone = false;

// One set of free lists per thread, so worlds on different threads never share a list. A block
// freed on another thread than the one that made it simply joins that thread's list.
struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};

    ~FreeLists() {
        gone = true;
        for (FreeBlock*& head : heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local FreeLists lists;

// 1 for up to 16 bytes, 2 for up to 32, ...; past kClasses for what is not pooled.
std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 1 : (bytes + kStep - 1) / kStep; }

}  // namespace

void* TweenPoolAllocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (c > kClasses || gone) return ::operator new(c > kClasses ? bytes : c * kStep);
    FreeBlock*& head = lists.heads[c - 1];
    if (FreeBlock* block = head) {
        head = block->next;
        return block;
    }
    return ::operator new(c * kStep);
}

void TweenPoolFree(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(bytes);
    if (c > kClasses || gone) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c - 1];
    lists.heads[c - 1] = free;
}

}  // namespace eng::detail
