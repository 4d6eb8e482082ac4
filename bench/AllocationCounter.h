#pragma once
// Heap allocations counted by a replaced global operator new and by malloc, calloc and realloc
// taken over from the C library (so allocations inside SDL, the font renderer and the decoders
// count too), for a benchmark program (include it in exactly one file of the program). Counting
// is on only between Start and Stop.
//
// With BEATBOUT_ALLOC_SITES set in the environment (to how many stacks to print), every counted allocation also records its
// call stack; PrintSites writes the busiest stacks to stderr, so a steady frame's allocations
// can be traced to their call sites. Names come from the program's exported symbols; for frames
// of inlined or file-local code, feed the printed addresses to addr2line.
#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// The C library's own allocator, under the names it exports for programs that take over malloc.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
}

namespace bench {

struct AllocationSite {
    static constexpr int kDepth = 24;
    void* frames[kDepth]{};
    int depth = 0;
    long long count = 0;
};

class AllocationCounter {
public:
    static void Start() {
        count_.store(0, std::memory_order_relaxed);
        counting_.store(true, std::memory_order_relaxed);
    }
    static long long Stop() {
        counting_.store(false, std::memory_order_relaxed);
        return count_.load(std::memory_order_relaxed);
    }

    static void* Allocate(std::size_t size, std::size_t align) {
        Count();
        if (size == 0) size = 1;
        return align > alignof(std::max_align_t) ? __libc_memalign(align, size) : __libc_malloc(size);
    }

    static void Count() {
        if (counting_.load(std::memory_order_relaxed)) {
            count_.fetch_add(1, std::memory_order_relaxed);
            if (SitesWanted()) RecordSite();
        }
    }

    static bool SitesWanted() {
        static const bool wanted = std::getenv("BEATBOUT_ALLOC_SITES") != nullptr;
        return wanted;
    }

    // The stacks that allocated most since the last ClearSites, with `title` above them; as many
    // as BEATBOUT_ALLOC_SITES says (20 unless it is a number).
    static void PrintSites(const char* title, long long frames) {
        if (!SitesWanted()) return;
        const int asked = std::atoi(std::getenv("BEATBOUT_ALLOC_SITES"));
        const int top = asked > 0 ? asked : 20;
        Site* order[kSlots];
        int n = 0;
        for (Site& s : sites_)
            if (s.count) order[n++] = &s;
        std::sort(order, order + n, [](const Site* a, const Site* b) { return a->count > b->count; });
        std::fprintf(stderr, "== allocation sites: %s (%d stacks over %lld frames)\n", title, n, frames);
        for (int i = 0; i < std::min(n, top); ++i) {
            const Site& s = *order[i];
            std::fprintf(stderr, "-- %lld (%.3f per frame)\n", s.count,
                         frames ? static_cast<double>(s.count) / static_cast<double>(frames) : 0.0);
            char** names = backtrace_symbols(s.frames, s.depth);
            for (int f = kSkippedFrames; f < std::min(s.depth, kSkippedFrames + kPrintedFrames); ++f)
                std::fprintf(stderr, "   %p %s\n", s.frames[f], names ? Demangled(names[f]) : "");
            std::free(names);
        }
    }
    static void ClearSites() {
        for (Site& s : sites_) s = Site{};
    }

private:
    static constexpr int kDepth = AllocationSite::kDepth;
    static constexpr int kSkippedFrames = 1;  // operator new (the rest is inlined into it)
    static constexpr int kPrintedFrames = 10;
    static constexpr int kSlots = 4096;
    using Site = AllocationSite;

    // A fixed table, so recording never allocates; stacks past its size are dropped.
    static void RecordSite() {
        thread_local bool inside = false;
        if (inside) return;
        inside = true;
        void* frames[kDepth];
        const int depth = backtrace(frames, kDepth);
        std::size_t hash = 1469598103934665603ull;
        for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<std::size_t>(frames[i])) * 1099511628211ull;
        while (lock_.test_and_set(std::memory_order_acquire)) {
        }
        for (int probe = 0; probe < kSlots; ++probe) {
            Site& s = sites_[(hash + static_cast<std::size_t>(probe)) % kSlots];
            if (s.count == 0) {
                std::memcpy(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
                s.depth = depth;
            } else if (s.depth != depth || std::memcmp(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth)))
                continue;
            ++s.count;
            break;
        }
        lock_.clear(std::memory_order_release);
        inside = false;
    }

    // "file(mangled+0x12) [addr]" with the name made readable; a static buffer, for printing.
    static const char* Demangled(const char* symbol) {
        static char out[1024];
        const char* open = std::strchr(symbol, '(');
        const char* plus = open ? std::strchr(open, '+') : nullptr;
        if (!open || !plus || plus == open + 1) return symbol;
        char mangled[512];
        const auto len = std::min<std::size_t>(static_cast<std::size_t>(plus - open - 1), sizeof mangled - 1);
        std::memcpy(mangled, open + 1, len);
        mangled[len] = '\0';
        int status = 0;
        char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::snprintf(out, sizeof out, "%s", status == 0 && name ? name : mangled);
        std::free(name);
        return out;
    }

    static inline std::atomic<bool> counting_{false};
    static inline std::atomic<long long> count_{0};
    static inline std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
    static inline Site sites_[kSlots]{};
};

}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = bench::AllocationCounter::Allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = bench::AllocationCounter::Allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::AllocationCounter::Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::AllocationCounter::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = bench::AllocationCounter::Allocate(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = bench::AllocationCounter::Allocate(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
extern "C" {
void* malloc(std::size_t size) {
    bench::AllocationCounter::Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    bench::AllocationCounter::Count();
    return __libc_calloc(count, size);
}
// A realloc that stays within its block still counts: the caller could not know it would.
void* realloc(void* p, std::size_t size) {
    bench::AllocationCounter::Count();
    return __libc_realloc(p, size);
}
}

// The replaced pair is malloc and free: g++ sees through it and takes new and free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
