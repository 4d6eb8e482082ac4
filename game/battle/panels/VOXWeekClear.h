#pragma once
// The week-clear panel after the last song of a story week: the week's score, filled line by
// line once, and the next week's singer and songs when this week unlocks it.
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Text;
}

namespace bb {

class VOXWeekClear : public eng::Component {
public:
    static constexpr const char* kConfirmSound = "confirmMenu";

    eng::Ref<eng::Text> txtResult, txtResult2;
    eng::Ref<eng::GameObject> gUnlockWeek;  // announces the unlocked next week
    bool isShown = false;                   // the text has been shown completely once
    eng::Event<> onContinueClick;           // asks the battle for the next song

    // The panel's continue button: on to the next song (once, however often it is tapped).
    void OnClickBtnContinue();

    // Upper case of a UTF-8 text (accented letters too); invalid UTF-8 comes back unchanged.
    static std::string ToUpper(const std::string& text);

protected:
    void OnEnable() override;

private:
    eng::Routine ShowResultCor();
    bool isLeaving_ = false;
};

}  // namespace bb
