// The pause panel's settings: the button opens the settings panel over the paused song, a
// change there is stored at once, and leaving the settings (its button or Escape) goes back to
// the pause panel with the song still paused; no key reaches the song while they show.
#include "game/battle/HudTestSupport.h"

#include "game/screens/SettingController.h"

namespace bb::test {
namespace {

class PauseSettingsTest : public HudBattleTest {
protected:
    eng::GameObject* PausePart(const std::string& path) {
        eng::Transform* found = Hud().gPausePanel->transform().Find(path);
        return found ? found->gameObject() : nullptr;
    }
    eng::Button* PauseButton(const std::string& path) {
        eng::GameObject* part = PausePart(path);
        return part ? part->GetComponent<eng::Button>() : nullptr;
    }
    eng::GameObject* SettingsPanel() { return PausePart("SettingsPanel"); }
    bool SettingsShown() { return SettingsPanel() && SettingsPanel()->activeInHierarchy(); }

    void PauseAndOpenSettings() {
        StartSong("battle-dense");
        RunToMusicStart();
        Tick(20);
        Click(Hud().buttonPause.get());
        ASSERT_EQ(battle->gameState, GameState::PAUSE);
        ASSERT_FALSE(SettingsShown()) << "the settings wait for their button";
        Click(PauseButton("Box/ButtonSettings"));
        ASSERT_TRUE(SettingsShown());
    }
};

TEST_F(PauseSettingsTest, AChangeInThePausedSongsSettingsIsStored) {
    PauseAndOpenSettings();
    Click(PauseButton("SettingsPanel/Box/SettingShowCombo/CheckBox"));
    EXPECT_FALSE(SettingController::IsShowCombo());
    Click(PauseButton("SettingsPanel/Box/DelayTime/BtnPlus"));
    EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), 50.f);
    EXPECT_EQ(battle->gameState, GameState::PAUSE);
}

struct LeaveCase {
    const char* name;
    bool byKey;  // Escape, else the panel's own button
};

class LeaveSettingsTest : public PauseSettingsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveSettingsTest, LeavingGoesBackToThePausePanel) {
    PauseAndOpenSettings();
    const float pausedAt = MusicTime();
    Key(SDLK_RETURN);
    EXPECT_TRUE(SettingsShown()) << "Enter does not play on under the settings";
    EXPECT_EQ(battle->gameState, GameState::PAUSE);

    if (GetParam().byKey) Key(SDLK_ESCAPE);
    else Click(PauseButton("SettingsPanel/Box/BtnClose"));
    EXPECT_FALSE(SettingsShown());
    EXPECT_TRUE(PausePanelShown());
    EXPECT_EQ(battle->gameState, GameState::PAUSE) << "the way out of the settings is not the way home";
    EXPECT_FLOAT_EQ(MusicTime(), pausedAt);

    Click(Hud().buttonPausePlay.get());
    ASSERT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 400));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveSettingsTest,
                         ::testing::Values(LeaveCase{"Escape", true}, LeaveCase{"CloseButton", false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
