#pragma once
// The achievement kinds collected through the bus: general ones (finished songs, story
// actions), hidden ones (listed once collected) and lost-song ones.
#include <memory>
#include <string>

#include "game/progression/achievements/BaseAchievement.h"

namespace bb {

class GeneralAchievement : public BaseAchievement {
public:
    bool show = true;
    bool Show() const override { return show; }
    // A finished song (never the tutorial's) or a story action.
    bool Match(const IGameActivity* activity) override;

    // The mode-unlock achievements, made anew on every call.
    static std::shared_ptr<GeneralAchievement> TwoDuelerModeAchievement();
    static std::shared_ptr<GeneralAchievement> ShottingModeAchievement();
    static std::shared_ptr<GeneralAchievement> SkyStepModeAchievement();
    static std::shared_ptr<GeneralAchievement> ChallengeAchievement();
    static std::shared_ptr<GeneralAchievement> NodeUpModeAchievement();
};

class HiddenAchievement : public BaseAchievement {
public:
    bool Show() const override { return Collected(); }
    // A finished song, never the tutorial's.
    bool Match(const IGameActivity* activity) override;
};

class LostGameAchievement : public BaseAchievement {
public:
    bool show = true;
    bool Show() const override { return show; }
    // A lost song, the tutorial's too.
    bool Match(const IGameActivity* activity) override;
};

}  // namespace bb
