#include "engine/physics/BulletMemory.h"

#include <cstdint>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace eng::BulletMemory {
namespace {

// Blocks of 64, 128, ... 1024 bytes, the header included; bigger ones go straight to the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::uint32_t kLarge = 0xffffffffu;

// Just in front of what Bullet gets: the block's class, or the raw address of a large one.
struct alignas(16) Header {
    std::uint32_t sizeClass;
    void* raw;
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex lock;  // Bullet runs on the main thread; the lock only guards against surprises
    FreeBlock* free[kClasses] = {};
    char* slab = nullptr;
    std::size_t slabLeft = 0;
    void* slabs = nullptr;  // the newest slab, whose first word holds the one before: kept, never freed
    std::size_t reserved = 0;
};

Pools& pools() {
    static Pools* p = new Pools();  // never destroyed: Bullet may free after static teardown began
    return *p;
}

}  // namespace

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
    const std::size_t total = size + sizeof(Header);
    Pools& p = pools();
    if (align == 16 && total <= kGrain * kClasses) {
        const std::size_t cls = (total + kGrain - 1) / kGrain - 1;
        char* block = nullptr;
        {
            std::lock_guard<std::mutex> guard(p.lock);
            if (FreeBlock* f = p.free[cls]) {
                p.free[cls] = f->next;
                block = reinterpret_cast<char*>(f);
            } else {
                const std::size_t bytes = (cls + 1) * kGrain;
                if (p.slabLeft < bytes) {
                    char* slab = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t{16}));
                    *reinterpret_cast<void**>(slab) = p.slabs;
                    p.slabs = slab;
                    p.slab = slab + kGrain;
                    p.slabLeft = kSlabBytes - kGrain;
                    p.reserved += kSlabBytes;
                }
                block = p.slab;
                p.slab += bytes;
                p.slabLeft -= bytes;
            }
        }
        auto* header = new (block) Header{static_cast<std::uint32_t>(cls), nullptr};
        return header + 1;
    }
    char* raw = static_cast<char*>(::operator new(total + align, std::align_val_t{16}));
    const auto start = reinterpret_cast<std::uintptr_t>(raw + sizeof(Header));
    char* user = raw + ((start + align - 1) / align * align - reinterpret_cast<std::uintptr_t>(raw));
    new (user - sizeof(Header)) Header{kLarge, raw};
    return user;
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    Pools& p = pools();
    if (header->sizeClass == kLarge) {
        void* raw = header->raw;
        ::operator delete(raw, std::align_val_t{16});
        return;
    }
    const std::uint32_t cls = header->sizeClass;  // the free list's link goes over it
    std::lock_guard<std::mutex> guard(p.lock);
    auto* block = reinterpret_cast<FreeBlock*>(header);
    block->next = p.free[cls];
    p.free[cls] = block;
}

void Install() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustomAligned(Allocate, Free); });
}

std::size_t reservedBytes() {
    Pools& p = pools();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.reserved;
}

}  // namespace eng::BulletMemory
