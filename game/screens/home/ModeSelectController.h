#pragma once
// The mode-select screen ("ModeSelect2"): story mode (normal and upward notes, through the week
// picker), the free-play lists of every mode, the challenge road map, events and the way home,
// with the difficulty picker. Keys: Escape goes back one screen, Up and Down move between the
// buttons, Left and Right change the difficulty (or the week in the picker), Enter and Space
// press the focused button (Play in the picker).
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/state/scene/SceneController.h"

namespace eng {
class Button;
}

namespace bb {

class AchievementCenterController;
class SelectMode;
class SelectPanels;
class WeekSelect;

class ModeSelectController : public SceneController {
public:
    static constexpr const char* kNoAdsText = "No ads! Please try again later!";
    static constexpr const char* kSkipTryWeekText = "You skip ads! Finish ads to try this week!";

    eng::Ref<SelectMode> selectMode;
    eng::Ref<WeekSelect> weekSelect;
    eng::Ref<eng::GameObject> gCharacterButton;
    eng::Ref<SelectPanels> selectPanels;  // the character, partner, opponent, note skin and stage panels
    eng::Ref<AchievementCenterController> achievementCenter;  // opened by "BtnAchievement"
    bool isStarting = false;
    // The mode buttons in screen order, for the keys; focusIndex is the one Enter presses.
    std::vector<eng::Ref<eng::Button>> menuButtons;
    std::vector<eng::Ref<eng::GameObject>> focusMarks;  // one per menu button
    int focusIndex = 0;
    // The locked week's try button and its rim: Tab on the picker marks it for Enter.
    eng::Ref<eng::Button> btnTryWeek;
    eng::Ref<eng::GameObject> tryWeekMark;
    bool isTryWeekFocused = false;

    void OnClickStoryMode();
    void OnClickStoryModeNoteUp();
    void OnClickStartStoryMode();
    void OnClickTryWeekWithAds();
    void OnClickFreePlay();
    void OnClickFreePlayTwoDueler();
    void OnClickFreePlaySkyStep();
    void OnClickFreePlayShottingGame();
    void OnChallengeMenuClicked();
    void OnClickEvent(const std::string& sceneName);
    // The events button: the built-in event's scene.
    void OnClickEvents();
    void OnClickHome();
    void OnClickCharacter();
    // Hides the week picker: back to the mode buttons.
    void CloseWeekSelect();
    bool IsWeekSelectShown() const;

    void MoveFocus(int by);

protected:
    void Start() override;
    void Update() override;

private:
    void WeekKeys();
    void ShowWeekSelect();
    void OpenFreePlay(const char* scene);
    void OnTryWeekAdWatched();
    void StartWeek(bool isTryWeek);
    void RestartWeekMusic();
};

}  // namespace bb
