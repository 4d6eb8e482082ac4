#pragma once
// A lane key mapping as the content tools keep it; the game itself never reads the values.
#include <string>

namespace bb {

struct MappingKey {
    std::string key;
    std::string notKey;
    std::string mappingKey;
};

}  // namespace bb
