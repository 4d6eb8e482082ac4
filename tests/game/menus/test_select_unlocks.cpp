// The panels of mode select over the built content: every panel's models are there with their
// icons and previews, what each ad outcome of an unlock leaves behind, a cell won in an event,
// and a flow that waits on the panels' NEXT.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/core/scene/Resources.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/UI.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/screens/select/CharacterSelect.h"
#include "game/screens/select/CharacterSelectCell.h"
#include "game/screens/select/MapSelectListLoad.h"
#include "game/screens/select/SelectPanels.h"
#include "game/screens/songs/SwapCharacterSelect.h"
#include "game/state/catalogue/SongData.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// Runs the panels against the real content with real pointer input, so both the data and the
// button wiring are covered. Model names such as pl-mai or pt-se-se must therefore exist in the
// shipped collections.
class SelectUnlockTest : public MenuWorldTest {
protected:
    void SetUp() override {
        MenuWorldTest::SetUp();
        // The models, their icons and previews as the program ships them.
        eng::Resources::SetRoot(fs::path(BEATBOUT_BIN_DIR) / ".." / "content");
    }

    // Press and release fall in separate ticks so that the input system sees both. The point is
    // worked out once, before the press, so a target that is still sliding can be missed; tests
    // that click a cell let the row settle first.
    void Click(eng::GameObject* target) {
        const glm::vec2 centre = eng::RectTransform::Of(target)->GetScreenBounds().center();
        eng::Input::InjectPointer(true, centre);
        world.Tick();
        eng::Input::InjectPointer(false, centre);
        world.Tick();
    }

    // Mode select's character button, then the partner tab.
    CharacterSelect& OpenPartners() {
        // Order matters: the character button opens the panels, and only then is the partner tab
        // there to be clicked.
        ModeSelectController& screen = EnterModeSelect();
        panels = screen.selectPanels.get();
        Click(screen.gCharacterButton.get());
        Click(eng::GameObject::Find("TabPARTNER"));
        world.RunFrames(2);
        return *panels->panels[SelectPanels::kPartner];
    }

    // Returns null when the panel has no such model, so callers assert on the result before using
    // it.
    static CharacterSelectCell* CellOf(CharacterSelect& panel, const std::string& model) {
        for (CharacterSelectCell* c : panel.Cells())
            if (c->characterModel == model) return c;
        return nullptr;
    }

    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.recorded()) n += e.name == name ? 1 : 0;
        return n;
    }

    // Null until OpenPartners has run.
    SelectPanels* panels = nullptr;
};

TEST_F(SelectUnlockTest, EveryPanelOffersShippedModelsWithTheirIconsAndPreviews) {
    ModeSelectController& screen = EnterModeSelect();
    Click(screen.gCharacterButton.get());
    // Indexed by the panel kind, so the entries must keep the order of the SelectPanels constants
    // from kSinger to kNoteSkin. The numbers are lower bounds, which lets content grow without
    // touching the test.
    const std::vector<std::pair<const char*, std::size_t>> kinds = {
        {"TabSINGER", 3}, {"TabPARTNER", 2}, {"TabRIVAL", 2}, {"TabNOTES", 2}};
    for (int kind = SelectPanels::kSinger; kind <= SelectPanels::kNoteSkin; ++kind) {
        const auto& [tab, fewest] = kinds[static_cast<std::size_t>(kind)];
        SCOPED_TRACE(tab);
        Click(eng::GameObject::Find(tab));
        CharacterSelect& panel = *screen.selectPanels->panels[static_cast<std::size_t>(kind)];
        const std::vector<CharacterSelectCell*> cells = panel.Cells();
        EXPECT_GE(cells.size(), fewest);
        std::vector<std::string> models;
        for (CharacterSelectCell* cell : cells) {
            models.push_back(cell->characterModel);
            // A cell that stands for no choice has no face; every model has its own.
            const bool noChoice = cell->characterModel.rfind("default-", 0) == 0 && kind == SelectPanels::kOpponent;
            // Only a "default-" cell in the rival panel counts as no choice. The same prefix in
            // another panel still needs a face of its own.
            EXPECT_EQ(cell->sprite != nullptr, !noChoice) << cell->characterModel;
            EXPECT_EQ(cell->image->gameObject()->activeSelf(), !noChoice) << cell->characterModel;
            EXPECT_FALSE(cell->characterName.empty()) << cell->characterModel;
            const std::string path = panel.templateFolder + "/" + cell->characterModel;
            // Note skins and characters have different loaders, and the panel's folder decides
            // which one must be able to read the model.
            const bool preview = panel.templateFolder == "notes" ? NoteSkinData::Load(path) != nullptr
                                                                : CharacterData::Load(path) != nullptr;
            EXPECT_TRUE(preview) << path << " has no preview";
        }
        // Whatever a panel gives from the start is one of its cells.
        for (const std::string& model : panel.listSpriteDefault)
            EXPECT_NE(std::find(models.begin(), models.end(), model), models.end()) << model;
    }
    // Every stage on offer is one the battle can load.
    Click(eng::GameObject::Find("TabSTAGE"));
    CharacterSelect& stages = *screen.selectPanels->panels[SelectPanels::kStage];
    // The stage cells are filled in over several frames; counting them before isDone could see
    // only part of the list.
    auto* list = stages.tParentIcon->GetComponent<MapSelectListLoad>();
    ASSERT_TRUE(list && RunUntil([&] { return list->isDone; }, 600));
    EXPECT_GE(stages.Cells().size(), 4u) << "the default and the week stages";
    for (CharacterSelectCell* cell : stages.Cells())
        EXPECT_TRUE(MapData::Load("maps/" + cell->characterModel)) << cell->characterModel;

    // The songs whose second side is free are catalogue songs.
    const auto catalogue = SongData::LoadBuiltIn();
    ASSERT_TRUE(catalogue);
    for (const char* id : SwapCharacterSelect::defaultUnlockSongIds) {
        bool found = false;
        // A plain search by id: a free song that was renamed or removed from the catalogue is
        // reported by its id.
        for (const SongPtr& song : catalogue->listSong) found = found || song->id == id;
        EXPECT_TRUE(found) << id;
    }
}

// Opening a tab puts its cell in use at once: on a fresh install that must not be a choice the
// next song would take, or looking at the rivals would swap the next song's own.
TEST_F(SelectUnlockTest, LookingAtEveryTabOnAFreshInstallLeavesTheNextSongAsItIs) {
    ModeSelectController& screen = EnterModeSelect();
    Click(screen.gCharacterButton.get());
    for (const char* tab : {"TabPARTNER", "TabRIVAL", "TabNOTES", "TabSTAGE"}) Click(eng::GameObject::Find(tab));
    world.RunFrames(5);
    // The keys do get written by the visit, but with the default names. StoredChoice treats a
    // default as no choice, and that is what keeps the next song's own rival, stage and notes.
    EXPECT_EQ(eng::Prefs::GetString(MapDataLoader::kOpponentKey), MapDataLoader::kDefaultOpponent);
    EXPECT_EQ(eng::Prefs::GetString(MapDataLoader::kNoteKey), MapDataLoader::kDefaultNote);
    EXPECT_FALSE(MapDataLoader::StoredChoice(MapDataLoader::kOpponentKey, MapDataLoader::kDefaultOpponent));
    EXPECT_FALSE(MapDataLoader::StoredChoice(MapDataLoader::kMapKey, MapDataLoader::kDefaultMap));
    EXPECT_FALSE(MapDataLoader::StoredChoice(MapDataLoader::kNoteKey, MapDataLoader::kDefaultNote));
}

TEST_F(SelectUnlockTest, UsePutsAnOpenModelInUseAndBackAsksForAnInterstitial) {
    network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
    MakeAds();
    ModeSelectController& screen = EnterModeSelect();
    Click(screen.gCharacterButton.get());
    CharacterSelect& panel = *screen.selectPanels->panels[SelectPanels::kSinger];
    CharacterSelectCell* bibi = CellOf(panel, "pl-bibi");
    CharacterSelectCell* mai = CellOf(panel, "pl-mai");
    ASSERT_TRUE(bibi && mai);
    // Lets the row finish sliding so that the click lands on the cell it was aimed at.
    world.RunFrames(70);
    Click(mai->gameObject());
    ASSERT_TRUE(RunUntil([&] { return panel.selectedCell.get() == mai; }, 10));
    ASSERT_TRUE(panel.gButtonUse->activeSelf()) << "an open model not in use offers USE";
    EXPECT_FALSE(panel.gButtonUnlockAds->activeSelf());
    // Selecting a cell is not using it: until USE is pressed, the model in use stays the same.
    EXPECT_TRUE(bibi->isInUse);

    Click(panel.gButtonUse.get());
    // The singer's key has no prefix, while the partner panel stores its choice under "PT-". The
    // two panels would overwrite each other's choice if they shared one key.
    EXPECT_EQ(eng::Prefs::GetString("InUseCharacter"), "pl-mai");
    EXPECT_TRUE(mai->isInUse);
    EXPECT_FALSE(bibi->isInUse);
    EXPECT_FALSE(panel.gButtonUse->activeSelf());
    EXPECT_EQ(Events("Game:CharacterSelect:pl-mai"), 1);

    // Taken just before Back, so only the interstitial that Back asks for is counted.
    const int interstitials = network.showCount(eng::AdFormat::Interstitial);
    Click(eng::GameObject::Find("BtnBack"));
    world.RunFrames(5);
    EXPECT_EQ(network.showCount(eng::AdFormat::Interstitial), interstitials + 1);
    EXPECT_FALSE(screen.selectPanels->IsOpen());
}

enum class Ad { Watched, ClosedEarly, NoFill };

// One press on the FREE button of a locked partner, with what must be stored, shown and reported
// after the ad.
struct UnlockCase {
    const char* name;
    Ad ad;
    bool unlocked;
    // The partner stored as in use afterwards. When the unlock fails this is pt-chich-choe, which
    // was in use before.
    const char* inUse;
    const char* toast;  // "" for none
    int unlockEvents;
};
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class UnlockOutcome : public SelectUnlockTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockOutcome, OfTheFreeButton) {
    const UnlockCase& c = GetParam();
    // NoFill sets no script, so the request finds no ad and the toast for that case has to appear.
    if (c.ad == Ad::Watched) network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
    if (c.ad == Ad::ClosedEarly) network.SetWhenEmpty({true, eng::ScriptedShow::ClosedEarly});
    MakeAds();
    CharacterSelect& panel = OpenPartners();
    CharacterSelectCell* cell = CellOf(panel, "pt-se-se");
    ASSERT_TRUE(cell);
    world.RunFrames(70);  // the row's slide to its start is over
    Click(cell->gameObject());
    ASSERT_TRUE(RunUntil([&] { return panel.selectedCell.get() == cell; }, 10));
    ASSERT_TRUE(panel.gButtonUnlockAds->activeSelf());
    EXPECT_EQ(panel.gButtonUnlockAds->GetComponentInChildren<eng::Text>(true)->text(), "FREE");
    EXPECT_FALSE(panel.gButtonUse->activeSelf());

    Click(panel.gButtonUnlockAds.get());
    world.RunFrames(10);
    // The key is the panel's prefix, "UnlockCharacter" and the model's name run together. A key
    // that was never written reads as 0, which is also what a failed unlock must leave.
    EXPECT_EQ(eng::Prefs::GetInt("PT-UnlockCharacterpt-se-se"), c.unlocked ? 1 : 0);
    EXPECT_EQ(eng::Prefs::GetString("PT-InUseCharacter"), c.inUse);
    EXPECT_EQ(cell->isLock, !c.unlocked);
    // An unlock also puts the model in use straight away. That is why USE stays hidden in every
    // case: the model is either in use already or still locked.
    EXPECT_EQ(cell->isInUse, c.unlocked);
    EXPECT_EQ(panel.gButtonUnlockAds->activeSelf(), !c.unlocked) << "the offer stays while the model is locked";
    EXPECT_FALSE(panel.gButtonUse->activeSelf());
    EXPECT_FALSE(panel.gButtonUnlockCoin->activeSelf());
    EXPECT_EQ(Events("Game:PT-CharacterUnlock:pt-se-se"), c.unlockEvents);
    const std::vector<std::string> toasts = VisibleToasts();
    if (*c.toast) {
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    } else {
        // front() is reached only when the check fails, and then the list has an element;
        // GoogleTest does not evaluate the message of a check that passes.
        EXPECT_TRUE(toasts.empty()) << toasts.front();
    }
}

const UnlockCase kUnlocks[] = {
    {"Watched", Ad::Watched, true, "pt-se-se", "", 1},
    // Closed before its end: no reward, and no word either.
    {"ClosedEarly", Ad::ClosedEarly, false, "pt-chich-choe", "", 0},
    {"NoAdToShow", Ad::NoFill, false, "pt-chich-choe", CharacterSelect::kNoAdsText, 0},
};
INSTANTIATE_TEST_SUITE_P(Partner, UnlockOutcome, ::testing::ValuesIn(kUnlocks),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SelectUnlockTest, AModelWonInAnEventLeadsToTheEventsScene) {
    CharacterSelect& panel = OpenPartners();
    CharacterSelectCell* cell = CellOf(panel, "pt-se-se");
    ASSERT_TRUE(cell);
    // Turns a shipped cell into an event cell for this test. The click handler is called directly
    // afterwards, so the buttons are worked out again from the new value.
    cell->eventId = SceneController::SCENE_HOME;  // the scene the event is played in
    panel.OnCellClick(cell);
    world.RunFrames(3);
    EXPECT_EQ(panel.gButtonUnlockAds->GetComponentInChildren<eng::Text>(true)->text(), "EVENT");
    EXPECT_FALSE(panel.gButtonUnlockAds->transform().Find("InUse")->gameObject()->activeSelf())
        << "the ad mark is for ads only";
    // Compared after the scene change to show that the button went to the event without asking for
    // a rewarded ad.
    const int adsBefore = network.showCount(eng::AdFormat::Rewarded);
    Click(panel.gButtonUnlockAds.get());
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SceneController::SCENE_HOME; }, 600));
    EXPECT_EQ(network.showCount(eng::AdFormat::Rewarded), adsBefore) << "no ad for an event's model";
    // Going to the event is not winning it, so the model must still be locked.
    EXPECT_EQ(eng::Prefs::GetInt("PT-UnlockCharacterpt-se-se"), 0);
}

TEST_F(SelectUnlockTest, NextRunsItsFlowOnceFromAnyTabAndLeavesWithIt) {
    ModeSelectController& screen = EnterModeSelect();
    SelectPanels& p = *screen.selectPanels;
    // Looked up while the menu is still showing; the pointer is then used to check that Open hides
    // it and that leaving brings it back.
    eng::GameObject* menu = eng::GameObject::Find("ModeSelectCanvas");
    int flows = 0;
    // The callback is what makes this a flow: with it the panels offer NEXT, and the visit at the
    // end of the test, opened without one, does not.
    p.Open(SelectPanels::kSinger, [&] { ++flows; });
    world.RunFrames(2);
    ASSERT_TRUE(p.nextButton->activeInHierarchy());
    EXPECT_FALSE(menu->activeSelf());
    // The player dresses the stage too before going on.
    Click(eng::GameObject::Find("TabSTAGE"));
    ASSERT_EQ(p.openKind, SelectPanels::kStage);
    // The flow started on the singer tab, so NEXT has to follow the player to whichever tab is
    // open.
    ASSERT_TRUE(p.nextButton->activeInHierarchy());
    Click(p.nextButton.get());
    // Exactly one run, although two panels were visited on the way.
    EXPECT_EQ(flows, 1);
    EXPECT_FALSE(p.IsOpen());
    EXPECT_TRUE(menu->activeSelf());

    // The character button later on is a visit with nothing to go on with.
    Click(screen.gCharacterButton.get());
    ASSERT_TRUE(p.IsOpen());
    EXPECT_FALSE(p.nextButton->activeInHierarchy());
    // The finished flow must be gone from the panel as well as hidden; a callback left behind
    // could run again on a later visit.
    EXPECT_FALSE(p.panels[SelectPanels::kSinger]->onNext);
}

}  // namespace
}  // namespace bb::test
