#include "engine/storage/Prefs.h"

namespace eng {
namespace {

PrefsStore& MemoryStore() {
    static PrefsStore store;
    return store;
}

PrefsStore*& InUse() {
    static PrefsStore* store = nullptr;
    return store;
}

}  // namespace

void Prefs::Use(PrefsStore* store) {
    // A fresh memory store each time, so nothing leaks from one user (or test) to the next.
    if (!store) MemoryStore() = PrefsStore();
    InUse() = store;
}

PrefsStore& Prefs::Current() {
    PrefsStore* store = InUse();
    return store ? *store : MemoryStore();
}

}  // namespace eng
