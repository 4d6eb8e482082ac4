#pragma once
// The selection panels of the mode-select screen, one per kind (singer, partner, opponent, note
// skin, stage) behind a row of tabs, over a window onto a world camera where the preview
// stands. The character button opens them; BACK closes the open one.
#include <array>
#include <functional>
#include <vector>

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
    eng::Ref<eng::GameObject> nextButton;  // every panel's: shown only while a flow waits on it
    int openKind = -1;

    void Show(int kind);
    // Opens the panel of `kind` with NEXT shown: a tap on it (on any tab) closes the panels and
    // runs `next`. How a flow lets the player dress the song before it goes on.
    void Open(int kind, std::function<void()> next);
    void CloseAll();
    bool IsOpen() const { return openKind >= 0; }

    // The panels of the active scene (open or not); null when it has none.
    static SelectPanels* InScene();
    // Builds the panels under a canvas of their own; `hidden` are the screen's objects the open
    // panel hides (its own canvas, so the world shows through the preview window).
    static SelectPanels* Build(const std::vector<eng::Ref<eng::GameObject>>& hidden);
};

}  // namespace bb
