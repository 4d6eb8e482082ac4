#pragma once
// A list of components kept sorted by a key while they belong in it (the world's lists of
// enabled cameras, renderers, components to update...), so a frame walks the list instead of
// the world. A walk by index survives the list changing under it: an entry inserted or
// removed before the walk's position shifts the position with it, so the walk neither skips
// nor repeats an entry, and an entry inserted ahead of it is still visited.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class ComponentList {
public:
    struct Entry {
        Component* component;
        std::uint64_t major;
        std::uint64_t minor;
    };

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Component* operator[](size_t i) const { return entries_[i].component; }
    const Entry& entry(size_t i) const { return entries_[i]; }

    // Keys are unique per component: (object, attach order) or (attach order, 0).
    void Insert(Component* c, std::uint64_t major, std::uint64_t minor) {
        auto it = LowerBound(major, minor);
        if (it != entries_.end() && it->component == c) return;
        const auto pos = static_cast<std::ptrdiff_t>(it - entries_.begin());
        entries_.insert(it, Entry{c, major, minor});
        if (walking_ && pos <= cursor_) ++cursor_;
    }
    void Remove(Component* c, std::uint64_t major, std::uint64_t minor) {
        auto it = LowerBound(major, minor);
        if (it == entries_.end() || it->component != c) return;
        const auto pos = static_cast<std::ptrdiff_t>(it - entries_.begin());
        entries_.erase(it);
        if (walking_ && pos <= cursor_) --cursor_;
    }

    // Calls f(entry) for each entry in order until f returns false. Not re-entrant.
    template <class F> void Walk(F&& f) {
        struct Guard {
            ComponentList& list;
            ~Guard() { list.walking_ = false; }
        } guard{*this};
        walking_ = true;
        for (cursor_ = 0; cursor_ < static_cast<std::ptrdiff_t>(entries_.size()); ++cursor_)
            if (!f(entries_[static_cast<size_t>(cursor_)])) break;
    }

private:
    std::vector<Entry>::iterator LowerBound(std::uint64_t major, std::uint64_t minor) {
        return std::lower_bound(entries_.begin(), entries_.end(), Entry{nullptr, major, minor},
                                [](const Entry& a, const Entry& b) {
                                    return a.major != b.major ? a.major < b.major : a.minor < b.minor;
                                });
    }

    std::vector<Entry> entries_;
    std::ptrdiff_t cursor_ = 0;
    bool walking_ = false;
};

// A typed, read-only view of a list whose members are all of type T.
template <class T> class ListedView {
public:
    explicit ListedView(const ComponentList& list) : list_(&list) {}
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    T* operator[](size_t i) const { return static_cast<T*>((*list_)[i]); }

private:
    const ComponentList* list_;
};

// Slots of the per-type lists a component can join (ListIn). A handful of engine types use them.
constexpr int kComponentListSlots = 8;
int NewComponentListSlot();
template <class T> int ComponentListSlot() {
    static const int slot = NewComponentListSlot();
    return slot;
}

// Bits of the kinds a component can mark itself with (Component::MarkKind).
constexpr int kComponentKindBits = 16;
int NewComponentKindBit();
template <class T> int ComponentKindBit() {
    static const int bit = NewComponentKindBit();
    return bit;
}

}  // namespace eng
