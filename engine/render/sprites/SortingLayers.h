#pragma once
// The ordered list of sorting layer names. Renderers on a later layer draw over those on an
// earlier one, whatever their order within the layer. "Default" always exists.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
public:
    // Replaces the order. "Default" goes first when the list does not name it. A name keeps
    // its id across calls, so renderers holding ids stay on their layer.
    static void Set(std::vector<std::string> names);
    // Back to just "Default".
    static void Reset();
    static const std::vector<std::string>& Names();

    static bool Exists(std::string_view name);
    // The id of a layer; unknown names get Default's (0) and one warning per name.
    static int NameToId(std::string_view name);
    // The name of a layer id; "Default" for ids not in the list.
    static std::string IdToName(int id);
    // Position in the list (Default's for unknown names, warned once).
    static int ValueOf(std::string_view name);
    static int ValueOfId(int id);
    // Moves on at every Set, so a position looked up once stays good until it changes.
    static unsigned generation();

    static constexpr int kDefaultId = 0;
};

}  // namespace eng
