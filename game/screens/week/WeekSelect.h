#pragma once
// The story week picker on the mode-select screen: one week at a time (its card, song names,
// best score, title, and a lock or the start button), arrows that wrap and skip weeks that
// cannot be shown, remote weeks as banners, and the week's stage preloaded with its music.
// The level state's currentWeek is the only position.
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Text;
}

namespace bb {

class BannerAds;
class BPMTick;
class HighScore;
class WeekSelectItem;

class WeekSelect : public eng::Component {
public:
    static inline eng::Ref<WeekSelect> ins;

    eng::Ref<HighScore> highScore;
    std::vector<eng::Ref<eng::Text>> listTracks;
    eng::Ref<eng::Text> currentWeek;
    eng::Ref<eng::GameObject> gNextWeek, gPrevWeek;
    eng::Ref<eng::GameObject> gLockWeek, gStartGame;
    eng::Ref<BannerAds> bannerAds;
    eng::Ref<eng::GameObject> tWeekItemHolder;
    eng::Ref<BPMTick> bPMTick;
    eng::Ref<WeekSelectItem> currentWeekItem;
    // The week the screen shows now (-1 before the first); the level state's currentWeek
    // matches it whenever a step has finished.
    int shownWeek = -1;

    // True when the week could be shown.
    bool ShowWeek();
    void NextWeek();
    void PrevWeek();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Steps by +1 or -1 with wrap-around until a week shows (at most once round).
    void Step(int by);
    bool ShowBannerWeek(int week);
    void ReplaceTemplate(const std::string& weekId);

    eng::Subscription tickSubscription_ = 0;
};

}  // namespace bb
