#pragma once
// The selection panels of the mode-select screen, one per kind (singer, partner, opponent, note
// skin, stage) behind a row of tabs, over a window onto a world camera where the preview
// stands. The character button opens them; BACK closes the open one.
#include <array>

#include "engine/core/Core.h"

namespace bb {

class CharacterSelect;

class SelectPanels : public eng::Component {
public:
    enum Kind { kSinger, kPartner, kOpponent, kNoteSkin, kStage, kKinds };
    static constexpr std::array<const char*, kKinds> kPrefixes = {"", "PT-", "OP-", "NOTE-", "MAP-"};

    std::array<eng::Ref<CharacterSelect>, kKinds> panels;
    std::array<eng::Ref<eng::GameObject>, kKinds> showRoots;  // the world parents of the previews
    eng::Ref<eng::GameObject> canvas;
    int openKind = -1;

    void Show(int kind);
    void CloseAll();
    bool IsOpen() const { return openKind >= 0; }

    // Builds the panels under a canvas of their own; `hidden` are the screen's objects the open
    // panel hides (its own canvas, so the world shows through the preview window).
    static SelectPanels* Build(const std::vector<eng::Ref<eng::GameObject>>& hidden);
};

}  // namespace bb
