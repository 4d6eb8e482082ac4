#pragma once
// The battle scene with its end-of-song panels, the advertising facade over a scripted network,
// a recorded store review prompt, and catalogues of the fixture songs placed in story weeks.
// Buttons are pressed the way a player presses them: a click of the pointer on the screen.
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"
#include "engine/sdk/platform/StoreReview.h"
#include "engine/ui/UI.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/panels/ReplayGame.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/battle/panels/VOXWeekClear.h"
#include "game/services/ads/AdsData.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/ui/Toast.h"

namespace bb::test {

// A song of a made-up catalogue: the fixture chart `id`, its story week and its singer.
struct WeekSong {
    const char* id;
    int week = 1;
    const char* singer = "Test";
};

class PanelsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        eng::AdNetworks::Use(&network, &network);
        AdsData::ins.reset();
        eng::StoreReview::Use(&review);
        PlayerStats::ResetRunState();
    }

    void TearDown() override {
        BattleTest::TearDown();
        GameController::notDie = false;
        AdsManager::bannerRatioSink = nullptr;
        AdsData::ins.reset();
        PlayerStats::ResetRunState();
        eng::StoreReview::Use(nullptr);
        eng::AdNetworks::Use(nullptr, nullptr);
    }

    // The level state over these songs (in this order) on `songId`, and the battle around it.
    GameController* StartCatalogue(const std::vector<WeekSong>& songs, const std::string& songId,
                                   GameMode mode = GameMode::StoryMode) {
        auto catalogue = std::make_shared<SongData>();
        for (const WeekSong& s : songs) {
            auto song = std::make_shared<Song>(s.id, s.id, s.id, s.singer, false, false, true, false);
            song->week = song->authoredWeek = s.week;
            catalogue->listSong.push_back(song);
        }
        level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level->StartGame(mode, songId);
        BattleScene::Register();
        battle = BattleScene::Build();
        return battle;
    }

    // The facade, started: its first loads have been answered from the script.
    AdsManager* MakeAds() {
        AdsManager* ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        Tick(3);
        return ads;
    }

    // Waits for the next scene's battle to take over from `old` (the current one when not
    // given); the new one is `battle` from then on. The handle is weak: the new controller may
    // take the old one's memory.
    // Waits for the battle of the next scene; a boost offered for a replay is passed over as
    // the player's Play would.
    bool WaitForNextBattle(eng::Ref<GameController> old, int maxFrames = 3000) {
        const bool found = TickUntil(
            [&old] {
                if (old && old->gameUI && old->gameUI->gameOverController) {
                    GameOverController& over = *old->gameUI->gameOverController;
                    if (over.gBoostOffer && over.gBoostOffer->activeInHierarchy()) over.ContinueToReplay();
                }
                return GameController::THIS && !old;
            },
            maxFrames);
        if (found) battle = GameController::THIS.get();
        return found;
    }
    bool WaitForNextBattle() { return WaitForNextBattle(eng::Ref<GameController>(battle)); }

    GameUI& Ui() const { return *battle->gameUI; }
    VOXGameResult& Result() const { return *Ui().gGameResult->GetComponent<VOXGameResult>(); }
    VOXWeekClear& WeekClear() const { return *Ui().gWeekClear->GetComponent<VOXWeekClear>(); }
    GameOverController& GameOver() const { return *Ui().gameOverController; }
    ReplayGame& Offer() const { return *Ui().gReplayScreen->GetComponent<ReplayGame>(); }

    static bool Shown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }
    static std::string TextOf(const eng::Ref<eng::Text>& text) { return text ? text->text() : "<none>"; }

    // A click on the middle of the object's rect: the pointer goes down in one frame and up in
    // the next, as a player's tap does.
    void Click(const eng::Ref<eng::GameObject>& object) {
        ASSERT_TRUE(object) << "no such button";
        const glm::vec2 at = eng::RectTransform::Of(object.get())->GetScreenBounds().center();
        eng::Input::InjectPointer(true, at);
        Tick();
        eng::Input::InjectPointer(false, at);
        Tick();
    }

    void PressKey(SDL_Keycode key) {
        eng::Input::InjectKey(key, true);
        Tick();
        eng::Input::InjectKey(key, false);
        Tick();
    }

    // The texts of the toasts shown now.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (Toast* toast : eng::FindObjectsOfType<Toast>())
            if (toast->gameObject()->activeInHierarchy()) out.push_back(toast->infoText);
        return out;
    }

    int DesignEvents(const std::string& name) const {
        auto* local = dynamic_cast<eng::LocalAnalytics*>(&eng::Analytics::Instance());
        if (!local) return -1;
        int n = 0;
        for (const auto& e : local->recorded())
            if (e.kind == eng::AnalyticsEventKind::Design && e.name == name) ++n;
        return n;
    }

    // Runs the song with the health switched off until the music reaches `seconds`, then lets
    // the player's health run out there.
    void DieAt(float seconds) {
        RunToMusicStart();
        GameController::notDie = true;
        ASSERT_TRUE(TickUntil([&] { return MusicTime() >= seconds; }));
        GameController::notDie = false;
        battle->PreGameOver();
        ASSERT_EQ(battle->gameState, GameState::GAME_OVER);
    }

    eng::ScriptedAdNetwork network;
    eng::LocalStoreReview review;
};

// The player notes of battle-nobpm and battle-dense.
inline const std::vector<ScriptNote> kNoBpmPlayerNotes = {{0, 1.0f}, {2, 2.0f}};
inline std::vector<ScriptNote> DenseNotes() {
    std::vector<ScriptNote> notes;
    for (int i = 0; i < 16; ++i) notes.push_back({i % 4, 1.0f + 0.5f * static_cast<float>(i)});
    return notes;
}

}  // namespace bb::test
