#pragma once
// The battle's song time bar: how far the song has played and the time left, counted from the
// song's start time to its end time (or the end of its music).
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/battle/hud/BattleView.h"

namespace eng {
class Button;
class Slider;
class Text;
}  // namespace eng

namespace bb {

class MusicTimeBar : public eng::Component {
public:
    eng::Ref<eng::Slider> sliderTime;
    eng::Ref<eng::Text> txtTimeLeft;
    eng::Ref<eng::Text> txtTime;  // a developer's readout; hidden in the game
    eng::Ref<eng::Button> buttonSkipTime;
    float timeSkip = 10.f;
    BattleViewPtr battleView;  // whether the song plays, its music and song

    // Asks the battle to skip timeSkip seconds of the song (onSkipTime): the battle's skip
    // passes over the notes, events and timed triggers in between, so none of them fire late
    // or count as missed.
    void OnBtnSkipTimeClick();
    // The time left as the bar writes it: "mm:ss".
    static std::string ClockText(float seconds);
    eng::Event<float> onSkipTime;  // seconds to skip

protected:
    void Start() override;
    void Update() override;

private:
    eng::ScopedSubscription skipClick_;
    long shownSeconds_ = -1;  // the whole seconds on the label, -1 before the first
};

}  // namespace bb
