#pragma once
// The lock a mode button carries until enough story weeks are cleared: greyed, a lock icon,
// and a warning naming the week to clear instead of the mode. Decided once, when the button
// starts with its scene.
#include <string>

#include "engine/core/Core.h"

namespace eng {
class Button;
}

namespace bb {

class SomethingWentWrong;

class ModeLocker : public eng::Component {
public:
    static constexpr const char* kWarningHead = "Clear week ";
    static constexpr const char* kTailLine = "\n----------------\n";

    eng::Ref<eng::GameObject> lockIcon;
    eng::Ref<SomethingWentWrong> modeWarning;
    eng::Ref<eng::Button> button;  // the button on the same object, found at start

    // Story weeks to clear before the mode opens.
    virtual int RequiredWeek() const = 0;
    // The click of a locked button.
    virtual void ShowLockedWarning();

    // The plain story progress (no event, no upward notes) is below RequiredWeek.
    bool IsLocked() const;
    // The week text of the warnings: "Clear week 3rd".
    std::string WarningHead() const;

protected:
    void Start() override;

    // The mode's constant, capped so that clearing every local week opens every mode.
    static int CappedWeek(int constant);
    void ShowText(const std::string& text);
};

}  // namespace bb
