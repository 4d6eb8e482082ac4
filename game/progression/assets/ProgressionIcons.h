#pragma once
// The icons of achievements and their filters: content pictures by path ("icons/op-ti-nhip"),
// kept once loaded, and the mode-unlock badge drawn in code.
#include <memory>
#include <string>

namespace eng {
class Sprite;
}

namespace bb {

class ProgressionIcons {
public:
    static constexpr const char* kUnlockModeIcon = "achievements/unlock_mode_icon";

    // Null for an empty path or a missing picture; the unlock badge for kUnlockModeIcon.
    static std::shared_ptr<eng::Sprite> Load(const std::string& path);
};

}  // namespace bb
