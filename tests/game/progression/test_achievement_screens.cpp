// The achievement screens as a player reaches them: the list from the mode select's button
// (collected first, hidden ones once collected, locks, covers and progress bars), a cell's
// states, and the first story weeks played by a bot, whose songs collect what the content
// promises and show it in the popup after each song. BEATBOUT_ACHIEVEMENT_SHOT names where the
// list's picture goes (else the test's own folder); BEATBOUT_ACHIEVEMENT_POPUP_SHOT, when set,
// where the popup over the week's last result goes.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/progression/achievements/AchievementCollection.h"
#include "game/progression/filters/CountableFilters.h"
#include "game/progression/screens/AchievementCenterController.h"
#include "game/progression/screens/AchievementItemController.h"
#include "game/progression/screens/AchievementNotificationController.h"
#include "game/progression/ProgramFixture.h"
#include "game/screens/home/HomeController.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "game/state/storage/StorageServices.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// A null reference counts as not shown, and so does an active object under an inactive parent,
// because activeInHierarchy looks up the whole chain. A negative check therefore does not tell a
// missing object from a hidden one.
bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }

class AchievementListScreen : public ProgramTest {
protected:
    // Polls for the controller for at most kSceneFrames and returns null on a timeout, so callers
    // assert on the result. After thirty more frames it looks the controller up again instead of
    // keeping the pointer from before them.
    ModeSelectController* OpenModeSelect() {
        world_->LoadScene(SceneNames::SCENE_MODE_SELECT);
        auto screen = [] { return eng::FindObjectOfType<ModeSelectController>(); };
        if (!TickUntil([&] { return screen() != nullptr; }, kSceneFrames)) return nullptr;
        world_->RunFrames(30);
        return screen();
    }
};

TEST_F(AchievementListScreen, OpensFromModeSelectWithTheCollectedFirst) {
    // The height set here is the one the saved picture is measured against further down.
    eng::Screen::SetSize(720, 1280);
    // The store is filled before the scene is loaded, so the first opening already finds two
    // listed achievements collected and one count at 1 of 3.
    IAchievementStorage& stored = StorageServices::Instance().GetAchievementStorage();
    stored.SetCollected("number-one");              // hidden, collected: listed
    stored.SetCollected("banh-xeo-served");
    stored.SetCollected("TwoDuelerModeAchievement");  // never listed
    stored.IncreaseCounter("story-regular");

    auto& render = world_->GetSystem<eng::RenderSystem>();
    // Drawing goes to an offscreen target from here on, which is what SaveScreenshot writes out at
    // the end.
    render.SetBackend(eng::SdlRenderBackend::Offscreen());
    ModeSelectController* screen = OpenModeSelect();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->achievementCenter);
    // The panel exists as soon as the mode select does, but stays inactive until its button is
    // clicked.
    EXPECT_FALSE(screen->achievementCenter->gameObject()->activeInHierarchy());
    Click(eng::GameObject::Find("BtnAchievement"));
    ASSERT_TRUE(screen->achievementCenter->gameObject()->activeInHierarchy());

    std::vector<std::string> ids;
    // The vector keeps the order on screen, while the map finds a cell by its id for the checks
    // that follow.
    std::map<std::string, AchievementItemController*> cells;
    for (AchievementItemController* cell : screen->achievementCenter->achievementListController->Cells()) {
        ids.push_back(cell->Achievement()->Id());
        cells[cell->Achievement()->Id()] = cell;
    }
    // "number-one" was stored before "banh-xeo-served" and still comes after it: the collected
    // group follows the collection's own order, not the time of storing. The mode unlock stored
    // above is absent although it is collected.
    EXPECT_EQ(ids, (std::vector<std::string>{"banh-xeo-served", "number-one", "spotless-first-week", "story-regular",
                                             "hard-and-sharp", "free-play-second", "top-ten-player", "showtime",
                                             "good-vibes", "saturday-stage", "feel-the-gust", "week-two-twice",
                                             "back-on-your-feet"}));
    // A repeated id would overwrite its map entry and leave the map smaller than the list, so
    // equal sizes mean one cell for each id.
    ASSERT_EQ(cells.size(), ids.size());
    AchievementItemController& collected = *cells["banh-xeo-served"];
    EXPECT_FALSE(Shown(collected.locked));
    EXPECT_FALSE(Shown(collected.blur));
    EXPECT_FALSE(Shown(collected.progressContainer));
    EXPECT_EQ(collected.txtTitle->text(), "Bánh Xèo Boogie Served Hot");
    // One increase towards a target of three gives the text "1 / 3" and a bar filled to 0.333. The
    // achievement is not collected yet, so lock and cover are still on.
    AchievementItemController& counted = *cells["story-regular"];
    EXPECT_TRUE(Shown(counted.locked));
    EXPECT_TRUE(Shown(counted.blur));
    ASSERT_TRUE(Shown(counted.progressContainer));
    EXPECT_EQ(counted.txtProgressDetail->text(), "1 / 3");
    EXPECT_NEAR(counted.progress->fillAmount(), 1.f / 3.f, 1e-5f);
    // The mode's name carries its colour tag, so this compares the rich text source and not the
    // letters as drawn.
    EXPECT_EQ(counted.txtContent->text(), "Finish three songs in <color=#00FF00>Story</color> mode");
    EXPECT_FALSE(Shown(cells["spotless-first-week"]->progressContainer)) << "no count, no bar";
    // Icons are decoded as their cells show them: the content's own picture, and the song's
    // character where the achievement takes the song's or week's.
    for (const char* id : {"story-regular", "hard-and-sharp", "spotless-first-week"}) {
        ASSERT_TRUE(cells[id]->icon) << id;
        EXPECT_TRUE(Shown(cells[id]->icon->gameObject())) << id;
        const auto icon = cells[id]->icon->sprite();
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_GT(icon->rect.width, 0) << id;
    }
    // A count that has not begun still writes its text: zero so far, with the target of two behind
    // it.
    EXPECT_EQ(cells["week-two-twice"]->txtProgressDetail->text(), "0 / 2");
    // Laid out top to bottom in list order.
    EXPECT_GT(eng::RectTransform::Of(cells["banh-xeo-served"]->gameObject())->anchoredPosition().y,
              eng::RectTransform::Of(cells["spotless-first-week"]->gameObject())->anchoredPosition().y);

    world_->RunFrames(2);
    const char* wanted = std::getenv("BEATBOUT_ACHIEVEMENT_SHOT");
    const fs::path shot = wanted ? fs::path(wanted) : Dir() / "achievements.png";
    ASSERT_TRUE(render.SaveScreenshot(shot.string()));
    // The file is read back from disk, so a picture that was reported as saved but cannot be
    // decoded fails here. IMG_Load hands the surface to the caller, who has to free it.
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << "the picture does not read back";
    EXPECT_EQ(picture->h, 1280);
    SDL_FreeSurface(picture);

    // The keys belong to the list while it is open: Enter presses no hidden mode button, Escape
    // closes it and leaves the mode select where it was.
    eng::Input::InjectKey(SDLK_RETURN, true);
    world_->Tick();
    eng::Input::InjectKey(SDLK_RETURN, false);
    eng::Input::InjectKey(SDLK_ESCAPE, true);
    world_->Tick();
    eng::Input::InjectKey(SDLK_ESCAPE, false);
    world_->Tick();
    EXPECT_FALSE(screen->achievementCenter->gameObject()->activeInHierarchy());
    EXPECT_FALSE(screen->IsWeekSelectShown());
    EXPECT_FALSE(screen->isStarting);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), SceneNames::SCENE_MODE_SELECT);
    // The scene is asked for again after thirty frames, because a start set off by Enter could
    // change it later than on the tick of the press itself.
    world_->RunFrames(30);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), SceneNames::SCENE_MODE_SELECT);
    Click(eng::GameObject::Find("BtnAchievement"));

    // A second opening reads the store anew.
    stored.SetCollected("story-regular");
    // The store was changed while the list was open, so it is closed and opened again.
    // "story-regular" was fourth in the first opening and now moves to the front.
    Click(eng::GameObject::Find("BtnBack"));
    EXPECT_FALSE(screen->achievementCenter->gameObject()->activeInHierarchy());
    Click(eng::GameObject::Find("BtnAchievement"));
    const auto again = screen->achievementCenter->achievementListController->Cells();
    // Three listed achievements are collected by now, and the assertion comes before the list is
    // indexed.
    ASSERT_GE(again.size(), 3u);
    EXPECT_EQ(again[0]->Achievement()->Id(), "story-regular") << "collected ones in collection order";
    // The stored counter still stands at 1 of 3, but being collected is enough to hide the bar.
    EXPECT_FALSE(Shown(again[0]->progressContainer));
}

// A count kept in memory is not lost on the way through scenes that show no achievement.
TEST_F(AchievementListScreen, InMemoryCountsLastAcrossScenes) {
    ModeSelectController* screen = OpenModeSelect();
    ASSERT_NE(screen, nullptr);
    // Holding the shared pointer keeps this collection and its filters alive for the whole test,
    // whatever happens to the screen it was read from.
    const std::shared_ptr<AchievementCollection> first =
        screen->achievementCenter->achievementListController->achievementCollection;
    ASSERT_NE(first, nullptr);
    std::shared_ptr<VolatineCountableFilter> count;
    // The count is expected as the achievement's first filter. A filter of another kind makes the
    // cast give null, which the assertion after the loop catches.
    for (const AchievementPtr& a : first->allAchievements)
        if (a->Id() == "week-two-twice") count = std::dynamic_pointer_cast<VolatineCountableFilter>(a->filters.at(0));
    ASSERT_NE(count, nullptr);
    // The number is written straight into the filter and not into the store, so the "1 / 2" read
    // at the end shows that the count lived on in memory.
    count->currentCount = 1;

    world_->LoadScene(app::kFirstScene);
    ASSERT_TRUE(TickUntil([] { return eng::FindObjectOfType<HomeController>() != nullptr; }, kSceneFrames));
    world_->RunFrames(60 * 5);  // long past the resource sweep after the scene change
    // The first controller went away with its scene, so the pointer is replaced before it is used
    // again.
    screen = OpenModeSelect();
    ASSERT_NE(screen, nullptr);
    Click(eng::GameObject::Find("BtnAchievement"));
    // The loop skips every other cell, so without this counter a list lacking the achievement
    // would pass with nothing checked. It also catches one that is listed twice.
    int seen = 0;
    for (AchievementItemController* cell : screen->achievementCenter->achievementListController->Cells()) {
        if (cell->Achievement()->Id() != "week-two-twice") continue;
        EXPECT_EQ(cell->txtProgressDetail->text(), "1 / 2");
        ++seen;
    }
    EXPECT_EQ(seen, 1);
}

// A cell as the list shows it, for an achievement of given state and progress.
class FixedAchievement : public IAchievement {
public:
    FixedAchievement(bool collected, int current, int target) : collected_(collected), progress_(current, target) {}
    const std::string& Id() const override { return id_; }
    // Having no picture, this achievement also takes the cell through the case of a null icon.
    std::shared_ptr<eng::Sprite> Icon() const override { return nullptr; }
    std::string Title() const override { return "title"; }
    std::string Content() const override { return "content"; }
    bool Collected() const override { return collected_; }
    // Matching never succeeds, so the state given to the constructor is the state the cell sees
    // throughout.
    bool Match(const IGameActivity*) override { return false; }
    AchievementProgress Progress() override { return progress_; }

private:
    std::string id_ = "fixed";
    bool collected_;
    AchievementProgress progress_;
};

TEST(AchievementCell, ShowsLockCoverAndBarOnlyWhileUncollected) {
    eng::World world;
    struct Case {
        bool collected;
        int current, target;
        bool bar;
        float fill;
        const char* detail;
    };
    // 3 of 10 fills the bar to 0.3. 14 of 10 would be 1.4, so the fill is held at 1 while the text
    // keeps the real count. A target of 0 means there is nothing to count and no bar, and a
    // collected achievement shows none even at 10 of 10. Where no bar is expected, the fill and
    // detail columns are not compared.
    const Case cases[] = {{false, 3, 10, true, 0.3f, "3 / 10"},
                          {false, 14, 10, true, 1.f, "14 / 10"},
                          {false, 0, 0, false, 0.f, ""},
                          {true, 10, 10, false, 0.f, ""}};
    for (const Case& c : cases) {
        // Every row builds its own cell, so an object switched off by one case cannot carry over
        // into the next.
        eng::GameObject* go = eng::GameObject::Create("cell");
        auto* cell = go->AddComponent<AchievementItemController>();
        // Makes a child under the cell for one of its references, which are wired by hand here
        // because no scene is loaded. The cell's icon and content text stay unset, so Show has to
        // work without them.
        auto part = [go](const char* name) {
            eng::GameObject* child = eng::GameObject::Create(name, go);
            child->AddComponent<eng::RectTransform>();
            return child;
        };
        cell->txtTitle = part("title")->AddComponent<eng::Text>();
        cell->locked = part("locked");
        cell->blur = part("blur");
        cell->progressContainer = part("bar");
        cell->progress = part("fill")->AddComponent<eng::Image>();
        cell->txtProgressDetail = part("detail")->AddComponent<eng::Text>();
        cell->Show(std::make_shared<FixedAchievement>(c.collected, c.current, c.target));
        SCOPED_TRACE(std::to_string(c.current) + " / " + std::to_string(c.target));
        EXPECT_EQ(cell->locked->activeSelf(), !c.collected);
        EXPECT_EQ(cell->blur->activeSelf(), !c.collected);
        EXPECT_EQ(cell->progressContainer->activeSelf(), c.bar);
        if (c.bar) {
            EXPECT_NEAR(cell->progress->fillAmount(), c.fill, 1e-5f);
            EXPECT_EQ(cell->txtProgressDetail->text(), c.detail);
        }
        EXPECT_EQ(cell->txtTitle->text(), "title");
    }
}

// The fan-blade song's intro fires its gust before the song: the battle's collector takes the
// action off the bus and shows the general achievement that waits for it.
TEST_F(ProgramTest, AStoryActionCollectsItsAchievementInTheBattle) {
    world_->LoadScene(app::kFirstScene);
    ASSERT_TRUE(TickUntil([] { return LevelController::ins.get() != nullptr; }, kSceneFrames));
    // The order matters: the level controller appears once the first scene runs, StartGame gives
    // it the mode and song, and only then is the battle scene loaded.
    LevelController::ins->StartGame(GameMode::StoryMode, "fan-blade-fandango");
    world_->LoadScene(SceneNames::SCENE_GAME);
    IAchievementStorage& stored = StorageServices::Instance().GetAchievementStorage();
    // The store is polled rather than the popup, for at most 1800 frames, so a failure here
    // separates an action that never matched from a popup that did not open.
    ASSERT_TRUE(TickUntil([&] { return stored.IsCollected("feel-the-gust"); }, 60 * 30))
        << "the intro's action collected nothing";
    world_->RunFrames(1);
    auto* popup = eng::FindObjectOfType<AchievementNotificationController>();
    ASSERT_NE(popup, nullptr) << "no popup open";
    // Exactly one row means that the action collected nothing else along with its own achievement.
    ASSERT_EQ(popup->Rows().size(), 1u);
    EXPECT_EQ(popup->Rows()[0]->txtTitle->text(), "Feel the Gust");
    EXPECT_FALSE(stored.IsCollected("number-one")) << "a hidden achievement is never collected by an action";
}

// SetUp leaves a battle running, reached through the home screen as a player would. Tests then
// alternate PlaySong and Next: PlaySong ends with the result panel up, and Next needs that panel
// to press its button.
class StoryAchievements : public ProgramTest {
protected:
    // An upper limit of 14400 frames, four minutes at 60 frames a second. The wait ends as soon as
    // the song does.
    static constexpr int kSongFrames = 60 * 240;
    static constexpr int kPanelFrames = 60 * 30;

    void SetUp() override {
        ProgramTest::SetUp();
        world_->LoadScene(app::kFirstScene);
        auto home = [] { return eng::FindObjectOfType<HomeController>(); };
        // The controller is looked up anew on each poll because it is null until the scene has
        // loaded. The preload and the overlay must both be done before the button is clicked.
        ASSERT_TRUE(TickUntil([&] { return home() && home()->isPreloadDone; }, kSceneFrames));
        ASSERT_TRUE(OverlayGone());
        Click(home()->btnEnter->gameObject());
        ASSERT_TRUE(TickUntil([] { return GameController::THIS && LevelController::ins; }, kSceneFrames));
        // This collection is asked only for ids, titles and what is collected. It never matches an
        // activity itself; that is left to the battle's own collector.
        collection_ = AchievementCollection::LoadBuiltIn();
    }

    std::set<std::string> CollectedIds() const {
        std::set<std::string> ids;
        for (const AchievementPtr& a : collection_->AllAchievements())
            if (a->Collected()) ids.insert(a->Id());
        return ids;
    }

    // Plays the battle in play to its result with the bot; returns what its end collected and
    // checks that the popup shows exactly those, in collection order.
    std::vector<std::string> PlaySong() {
        std::vector<std::string> got;
        // The references to the battle and its UI are good only as long as this scene lives, so
        // they stay local and are gone before Next brings the following battle.
        GameController& battle = *GameController::THIS;
        // Taken before the song starts, so whatever earlier songs collected can be subtracted and
        // only this song's achievements remain.
        const std::set<std::string> before = CollectedIds();
        EXPECT_TRUE(TickUntil([&] { return battle.IsMusicStarted(); }, kSceneFrames));
        GameUI& ui = *battle.gameUI;
        Bot bot(battle);
        // The bot acts through the callback ahead of each frame. Waiting for game over as well
        // ends a lost song at once instead of at the frame limit, and the check below then fails
        // because the result panel is not up.
        const bool ended = TickUntil([&] { return Shown(ui.gGameResult) || Shown(ui.gGameOver); }, kSongFrames,
                                     [&] { bot.BeforeFrame(); });
        // Whatever the bot still holds is released, so that no press reaches into the result panel
        // or the next song.
        bot.LiftAll();
        EXPECT_TRUE(ended && Shown(ui.gGameResult)) << battle.songID;
        world_->RunFrames(3);  // the bus hands the finished song on at its next frame
        std::vector<std::string> titles;
        for (const AchievementPtr& a : collection_->AllAchievements())
            if (a->Collected() && !before.count(a->Id())) {
                got.push_back(a->Id());
                titles.push_back(a->Title());
            }
        // Passing true finds an inactive popup as well: after a song that collects nothing it must
        // still exist, only hidden.
        auto* popup = eng::FindObjectOfType<AchievementNotificationController>(true);
        EXPECT_NE(popup, nullptr);
        if (popup) {
            EXPECT_EQ(popup->gameObject()->activeInHierarchy(), !got.empty()) << battle.songID;
            std::vector<std::string> shown;
            // Rows are read only when something was collected. Otherwise the list stays empty and
            // matches the equally empty titles.
            if (!got.empty())
                for (auto* row : popup->Rows()) shown.push_back(row->txtTitle->text());
            // The titles were gathered by walking the collection, so comparing the vectors checks
            // the order of the rows as well as their content.
            EXPECT_EQ(shown, titles) << battle.songID;
        }
        return got;
    }

    void Next() {
        GameUI& ui = *GameController::THIS->gameUI;
        auto* result = ui.gGameResult->GetComponent<VOXGameResult>();
        // PlaySong has already seen the panel active, but isShown is a separate state, and the
        // button is clicked only once it is set. A failed assertion leaves only this function, not
        // the calling test.
        ASSERT_TRUE(TickUntil([&] { return result->isShown; }, kPanelFrames));
        Click(result->btnNext.get());
    }

    std::shared_ptr<AchievementCollection> collection_;
};

TEST_F(StoryAchievements, TheFirstWeekCollectsWhatItsContentPromisesAndThePopupShowsIt) {
    // The tutorial's finish collects nothing.
    EXPECT_TRUE(PlaySong().empty());
    Next();
    // The reference turns false once the old battle is destroyed. The waits below need that as
    // well as a non-null THIS, since THIS alone could still be the battle just finished.
    eng::Ref<GameController> old = GameController::THIS;
    GameUI* ui = old->gameUI.get();
    // After the tutorial, Next leads to the week clear box, and its continue button has to be
    // clicked before the next battle starts.
    ASSERT_TRUE(TickUntil([&] { return Shown(ui->gWeekClear); }, kPanelFrames));
    eng::Transform* cont = ui->gWeekClear->transform().Find("Box/BtnContinue");
    ASSERT_NE(cont, nullptr);
    Click(cont->gameObject());
    ASSERT_TRUE(TickUntil([&] { return GameController::THIS && !old; }, kSceneFrames * 5));

    const std::vector<SongPtr> week = LevelController::ins->GetWeekSong(1);
    // The checks at the end index exactly three results, and the target of "story-regular" is
    // three songs too.
    ASSERT_EQ(week.size(), 3u);
    std::vector<std::vector<std::string>> collected;
    for (std::size_t i = 0; i < week.size(); ++i) {
        // Checked before playing, so that each entry of the collected list belongs to the song
        // with the same index in the week.
        ASSERT_EQ(GameController::THIS->songID, week[i]->id);
        const char* shot = std::getenv("BEATBOUT_ACHIEVEMENT_POPUP_SHOT");
        if (shot && i + 1 == week.size())
            world_->GetSystem<eng::RenderSystem>().SetBackend(eng::SdlRenderBackend::Offscreen());
        collected.push_back(PlaySong());
        // PlaySong returns a value and so can only use EXPECT checks. This stops the test after a
        // failed song instead of playing on from a broken state.
        if (HasFailure()) return;
        // The picture has to be taken before Next leaves the result with the popup over it.
        if (shot && i + 1 == week.size()) {
            EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot(shot));
        }
        old = GameController::THIS;
        Next();
        // Only the first two songs are followed by another battle; after the last one there is
        // none to wait for.
        if (i + 1 < week.size()) {
            ASSERT_TRUE(TickUntil([&] { return GameController::THIS && !old; }, kSceneFrames * 5));
        }
    }
    auto has = [](const std::vector<std::string>& ids, const char* id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    // The first song is Bánh Xèo Boogie; the third story song and the spotless week end together.
    EXPECT_TRUE(has(collected[0], "banh-xeo-served"));
    // The week's songs bring the count to 1, 2 and 3, so it is still short after the second. The
    // tutorial adds nothing, which is why the counter ends at 3 and not 4.
    EXPECT_FALSE(has(collected[1], "story-regular"));
    EXPECT_TRUE(has(collected[2], "story-regular"));
    EXPECT_TRUE(has(collected[2], "spotless-first-week"));
    EXPECT_EQ(StorageServices::Instance().GetAchievementStorage().GetCounter("story-regular"), 3);
}

}  // namespace
}  // namespace bb::test
