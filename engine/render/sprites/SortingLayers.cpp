/*
 * Keeps one program-wide list of layer names whose index is the draw position, beside a second
 * list whose index is a lasting id. Set replaces the first list and raises the generation, which
 * tells renderers that their cached position is stale. A lookup of a name that is not in the
 * current order falls back to Default.
 */
#include "engine/render/sprites/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/base/Log.h"

namespace eng {
namespace {

struct LayerState {
    std::vector<std::string> order{"Default"};
    std::vector<std::string> idNames{"Default"};  // index = id, grows as names are first seen
    std::set<std::string, std::less<>> warned;
    unsigned generation = 1;
};

LayerState& State() {
    static LayerState state;
    return state;
}

// Ids are not reassigned when the order changes: from the initial state, Set({"A", "B"}) gives A
// id 1 and B id 2, and a later Set({"B"}) moves B to position 1 but leaves its id at 2.
int IdOf(LayerState& s, std::string_view name) {
    auto it = std::find(s.idNames.begin(), s.idNames.end(), name);
    if (it != s.idNames.end()) return static_cast<int>(it - s.idNames.begin());
    s.idNames.emplace_back(name);
    return static_cast<int>(s.idNames.size() - 1);
}

int Position(const LayerState& s, std::string_view name) {
    auto it = std::find(s.order.begin(), s.order.end(), name);
    return it == s.order.end() ? -1 : static_cast<int>(it - s.order.begin());
}

void WarnUnknown(LayerState& s, std::string_view name) {
    if (s.warned.find(name) != s.warned.end()) return;
    s.warned.emplace(name);
    Log::Warning("SortingLayers :: unknown sorting layer, drawing on Default :: " + std::string(name));
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    auto& s = State();
    std::vector<std::string> order;
    for (auto& n : names)
        if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(std::move(n));
    // ValueOf's fallback relies on Default being present. A list that names it keeps its place, so
    // {"Back", "Default"} puts Back at 0 and Default at 1.
    if (std::find(order.begin(), order.end(), "Default") == order.end()) order.insert(order.begin(), "Default");
    for (const auto& n : order) IdOf(s, n);
    s.order = std::move(order);
    // A name still unknown under the new order is logged once more.
    s.warned.clear();
    if (++s.generation == 0) s.generation = 1;  // 0 is "not looked up yet" to renderers
}

void SortingLayers::Reset() { Set({"Default"}); }

const std::vector<std::string>& SortingLayers::Names() { return State().order; }

bool SortingLayers::Exists(std::string_view name) { return Position(State(), name) >= 0; }

int SortingLayers::NameToId(std::string_view name) {
    auto& s = State();
    if (Position(s, name) < 0) {
        WarnUnknown(s, name);
        return kDefaultId;
    }
    return IdOf(s, name);
}

std::string SortingLayers::IdToName(int id) {
    auto& s = State();
    if (id < 0 || id >= static_cast<int>(s.idNames.size())) return "Default";
    const std::string& name = s.idNames[static_cast<size_t>(id)];
    // An id outlives its layer's removal, so the name must also be in the current order.
    return Position(s, name) >= 0 ? name : "Default";
}

int SortingLayers::ValueOf(std::string_view name) {
    auto& s = State();
    int pos = Position(s, name);
    if (pos >= 0) return pos;
    WarnUnknown(s, name);
    return Position(s, "Default");
}

int SortingLayers::ValueOfId(int id) { return ValueOf(IdToName(id)); }

unsigned SortingLayers::generation() { return State().generation; }

}  // namespace eng
