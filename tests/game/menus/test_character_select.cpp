// The selection panels: opened from mode select on a fresh install, stored choices that are not
// model names, the button states of a previewed cell, previews that arrive out of order, how
// each kind of preview is fitted, and the stage list.
#include <gtest/gtest.h>

#include <algorithm>
#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/sprites/Renderer2D.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/text/Text.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/music/playback/BPMTick.h"
#include "game/screens/select/CharacterSelect.h"
#include "game/screens/select/CharacterSelectCell.h"
#include "game/screens/select/MapSelectListLoad.h"
#include "game/screens/select/SelectPanels.h"

namespace bb::test {
namespace {

// Tests reach the panels in two ways: the real ones through EnterModeSelect, whose singer panel
// stores under plain keys, or one built by MakePanel, whose keys begin with "PT-". A test that
// mixes them up reads the wrong key.
class CharacterSelectTest : public MenuWorldTest {
protected:
    void SetUp() override {
        MenuWorldTest::SetUp();
        // Puts the stage fixtures on the resource search path, as the panels and the Load calls
        // below look models up by name.
        eng::Resources::AddSearchRoot(RepoRoot() / "tests/game/stage/fixtures");
    }

    // A panel of plain cells for the models, its preview shown under its own parent.
    CharacterSelect& MakePanel(const std::vector<std::string>& models, const std::vector<std::string>& defaults) {
        // The panel is returned still inactive. Each test sets its remaining fields and stored
        // keys first, then calls SetActive(true), which is when the panel puts a cell in use.
        eng::GameObject* go = eng::GameObject::Create("Panel");
        go->SetActive(false);
        auto* panel = go->AddComponent<CharacterSelect>();
        // Goes in front of each stored key: "PT-InUseCharacter", "PT-UnlockCharacterpicked-pl".
        panel->selectId = "PT-";
        panel->listSpriteDefault = defaults;
        panel->tParentIcon = eng::GameObject::Create("Cells", go);
        // Has no parent, so it is active even while the panel is not, and previews can be counted
        // as its children.
        panel->tCharacterShow = eng::GameObject::Create("Show");
        panel->gButtonUse = eng::GameObject::Create("Use", go);
        panel->gButtonUnlockAds = eng::GameObject::Create("Ads", go);
        panel->gButtonUnlockCoin = eng::GameObject::Create("Coin", go);
        for (const std::string& m : models) {
            auto* cell = eng::GameObject::Create(m, panel->tParentIcon.get())->AddComponent<CharacterSelectCell>();
            cell->characterModel = m;
            // Each cell holds a pointer back to its panel, so the panel has to outlive its cells.
            // Here they sit below it in the hierarchy.
            cell->BGSelect = panel;
        }
        return *panel;
    }

    // Gives nullptr for an unknown model, and callers use the result unchecked, so pass only names
    // that were given to MakePanel.
    CharacterSelectCell* CellOf(CharacterSelect& panel, const std::string& model) {
        for (CharacterSelectCell* c : panel.Cells())
            if (c->characterModel == model) return c;
        return nullptr;
    }
};

// Goes through the real mode select scene with nothing stored, then checks the stored keys, the
// hidden menu and its return in that order.
TEST_F(CharacterSelectTest, AFreshInstallPutsTheFirstSingerInUseAndTheBackButtonRestoresTheScreen) {
    ModeSelectController& screen = EnterModeSelect();
    ASSERT_TRUE(screen.selectPanels);
    // Found while it shows: a hidden object is not found by name.
    eng::GameObject* menu = eng::GameObject::Find("ModeSelectCanvas");
    ASSERT_TRUE(menu);
    screen.OnClickCharacter();
    world.RunFrames(3);
    CharacterSelect* singer = screen.selectPanels->panels[SelectPanels::kSinger].get();
    ASSERT_TRUE(singer && singer->gameObject()->activeInHierarchy());
    ASSERT_EQ(singer->Cells().size(), 3u);
    EXPECT_EQ(eng::Prefs::GetString("InUseCharacter"), "pl-bibi");
    // One singer besides the one in use starts out unlocked, and the third stays locked. A missing
    // key also reads as 0 here.
    EXPECT_EQ(eng::Prefs::GetInt("UnlockCharacterpl-mai"), 1);
    EXPECT_EQ(eng::Prefs::GetInt("UnlockCharacterpl-kiet"), 0);
    // The mode select canvas is switched off while a panel is open, and CloseAll has to switch it
    // on again.
    EXPECT_FALSE(menu->activeSelf());
    // The other panels have stored nothing yet.
    EXPECT_FALSE(eng::Prefs::HasKey("PT-InUseCharacter"));
    screen.selectPanels->CloseAll();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(singer->gameObject()->activeSelf());
}

struct StoredCase {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    const char* inUse;   // the cell shown in use, and what is stored once the panel opens
};
// GoogleTest picks this overload up by argument lookup and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredChoice : public CharacterSelectTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredChoice, OnlyAModelNameSelectsACell) {
    const StoredCase& c = GetParam();
    // Written before the scene is entered, because the panel reads its choice when it opens. A
    // null pointer leaves the key absent, which differs from the "Empty" case, where the key
    // exists and holds "".
    if (c.stored) eng::Prefs::SetString("InUseCharacter", c.stored);
    ModeSelectController& screen = EnterModeSelect();
    screen.OnClickCharacter();
    world.RunFrames(3);
    CharacterSelect* singer = screen.selectPanels->panels[SelectPanels::kSinger].get();
    // All cells in use are gathered, not just the first, so the comparison fails for none and for
    // two as well as for the wrong one.
    std::vector<std::string> inUse;
    for (CharacterSelectCell* cell : singer->Cells())
        if (cell->isInUse) inUse.push_back(cell->characterModel);
    EXPECT_EQ(inUse, std::vector<std::string>{c.inUse});
    ASSERT_TRUE(singer->selectedCell);
    EXPECT_EQ(singer->selectedCell->characterModel, c.inUse);
    // A rejected value is also replaced in storage: "chars/pl-mai" ends as "pl-bibi", although its
    // last part names a real cell.
    EXPECT_EQ(eng::Prefs::GetString("InUseCharacter"), c.inUse);
}

// Only the plain "pl-mai" is kept. The other four cases fall back to "pl-bibi". The case names
// become part of the test names, so they must stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Singer, StoredChoice,
    ::testing::Values(StoredCase{"Nothing", nullptr, "pl-bibi"}, StoredCase{"AModel", "pl-mai", "pl-mai"},
                      StoredCase{"APathOutOfTheResources", "../../secret", "pl-bibi"},
                      StoredCase{"AFolderPath", "chars/pl-mai", "pl-bibi"}, StoredCase{"Empty", "", "pl-bibi"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The open panels by the keys: Left and Right go through the kinds' tabs, wrapping at both
// ends, and Escape closes them back to the mode buttons.
TEST_F(CharacterSelectTest, LeftAndRightGoThroughTheKindsAndEscapeCloses) {
    ModeSelectController& screen = EnterModeSelect();
    screen.OnClickCharacter();
    world.RunFrames(3);
    SelectPanels& panels = *screen.selectPanels;
    ASSERT_EQ(panels.openKind, SelectPanels::kSinger);
    // Each entry is a key and the kind open after it, starting from the singer. The fifth step
    // goes left from the singer to the stage, and the sixth goes right from the stage back to the
    // singer, so both wraps are covered.
    const std::pair<eng::Key, int> steps[] = {
        {SDLK_RIGHT, SelectPanels::kPartner}, {SDLK_RIGHT, SelectPanels::kOpponent}, {SDLK_LEFT, SelectPanels::kPartner},
        {SDLK_LEFT, SelectPanels::kSinger},   {SDLK_LEFT, SelectPanels::kStage},     {SDLK_RIGHT, SelectPanels::kSinger},
    };
    int i = 0;
    for (const auto& [key, kind] : steps) {
        // Press and release get a tick each, so that two equal keys in a row, as in the first two
        // steps, count as two presses.
        eng::Input::InjectKey(key, true);
        world.Tick();
        eng::Input::InjectKey(key, false);
        world.Tick();
        EXPECT_EQ(panels.openKind, kind) << "step " << i++;
        // The kind doubles as the index into the panels, so this checks that the object on screen
        // changed too and not only the number.
        CharacterSelect* open = panels.panels[static_cast<std::size_t>(kind)].get();
        EXPECT_TRUE(open && open->gameObject()->activeInHierarchy());
    }
    eng::Input::InjectKey(SDLK_ESCAPE, true);
    world.Tick();
    eng::Input::InjectKey(SDLK_ESCAPE, false);
    world.Tick();
    EXPECT_FALSE(panels.IsOpen());
    EXPECT_TRUE(screen.gameObject()->activeInHierarchy());
}

// The use and ads fields are the buttons expected once the coin price is zero. adsText is compared
// only where ads is true, so the other rows leave it empty.
struct ButtonCase {
    const char* name;
    bool unlocked, inUse;
    std::string eventId;
    bool use, ads;
    const char* adsText;
};

class ButtonStates : public CharacterSelectTest, public ::testing::WithParamInterface<ButtonCase> {};

// Clicks the same cell twice, first with a coin price and then without, and checks the three
// buttons after each click.
TEST_P(ButtonStates, FollowThePreviewedCell) {
    const ButtonCase& c = GetParam();
    // Only sample-pl is a default, so the state of picked-pl comes from the keys stored below.
    CharacterSelect& panel = MakePanel({"sample-pl", "picked-pl"}, {"sample-pl"});
    // Made under the ads button before the panel wakes, to receive the caption that the panel
    // writes for a locked cell.
    eng::GameObject* label = eng::GameObject::Create("Label", panel.gButtonUnlockAds.get());
    auto* text = label->AddComponent<eng::Text>();
    panel.isLoadAsync = false;
    // Both keys must be stored before SetActive below, since opening the panel already settles
    // which cell is in use.
    if (c.unlocked) eng::Prefs::SetInt("PT-UnlockCharacterpicked-pl", 1);
    if (c.inUse) eng::Prefs::SetString("PT-InUseCharacter", "picked-pl");
    panel.gameObject()->SetActive(true);
    CharacterSelectCell* cell = CellOf(panel, "picked-pl");
    // Set on the cell after the panel has opened. The click that follows is what has to pick it
    // up.
    cell->eventId = c.eventId;
    cell->coin = 5;  // a coin price never shows the coin button
    panel.OnCellClick(cell);
    world.RunFrames(2);
    EXPECT_EQ(panel.gButtonUse->activeSelf(), c.use);
    // With a price of 5 the ads button stays hidden in all four cases, even the locked ones, which
    // show it only after the price drops to 0.
    EXPECT_EQ(panel.gButtonUnlockAds->activeSelf(), false);
    EXPECT_FALSE(panel.gButtonUnlockCoin->activeSelf());
    cell->coin = 0;
    // Changing the price alone is not relied on to refresh the buttons, so the cell is clicked
    // again.
    panel.OnCellClick(cell);
    world.RunFrames(2);
    EXPECT_EQ(panel.gButtonUnlockAds->activeSelf(), c.ads);
    if (c.ads) {
        EXPECT_EQ(text->text(), c.adsText);
    }
    EXPECT_FALSE(panel.gButtonUnlockCoin->activeSelf());
}

// LockedForAnEvent, for example, shows no button at a price of 5, then the ads button with "EVENT"
// at 0. UnlockedInUse shows none either time.
INSTANTIATE_TEST_SUITE_P(
    Cells, ButtonStates,
    ::testing::Values(ButtonCase{"LockedForAnAd", false, false, "", false, true, "FREE"},
                      ButtonCase{"LockedForAnEvent", false, false, "spring-event", false, true, "EVENT"},
                      ButtonCase{"UnlockedNotInUse", true, false, "", true, false, ""},
                      ButtonCase{"UnlockedInUse", true, true, "", false, false, ""}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CharacterSelectTest, TwoQuickTapsLeaveOnlyTheSecondPreview) {
    CharacterSelect& panel = MakePanel({"sample-pl", "picked-pl"}, {"sample-pl", "picked-pl"});
    panel.gameObject()->SetActive(true);
    // Lets the preview made on opening settle, so that the count below is about the two taps.
    world.RunFrames(3);
    // No frame runs between the two clicks, so the second one arrives while the first load is
    // still pending.
    panel.OnCellClick(CellOf(panel, "sample-pl"));
    panel.OnCellClick(CellOf(panel, "picked-pl"));  // before the first load is done
    world.RunFrames(3);
    // Destroyed children are skipped, since a replaced preview may still be listed under its
    // parent for a while.
    int previews = 0;
    for (eng::Transform* child : panel.tCharacterShow->transform().children())
        if (!child->gameObject()->IsDestroyed()) ++previews;
    EXPECT_EQ(previews, 1);
    ASSERT_TRUE(panel.Preview());
    auto* singer = panel.Preview()->GetComponent<Character>();
    ASSERT_TRUE(singer);
    // picked-pl is drawn twice the size of the others in selection.
    EXPECT_FLOAT_EQ(panel.Preview()->transform().localScale().x, 2.f);
    // The selected cell and the preview have to agree. A late first load could otherwise leave
    // sample-pl standing under a selection of picked-pl.
    EXPECT_EQ(panel.selectedCell->characterModel, "picked-pl");
}

// How each kind of model stands in the preview window.
struct FitCase {
    const char* name;
    const char* folder;
    const char* model;
    // Given to the panel before it opens. The singer case expects twice this value, 1.5 to 3,
    // because its model is picked-pl; the other two expect it unchanged.
    float customScale;
    float scale;       // the preview's own scale afterwards
    bool singer;       // a beat of its own and its first sprite on top
    bool stage;        // its singers hidden
    int raisedBy;      // every renderer's order against the template's own
    bool noteRow;      // a row of the skin's notes under its receptors
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PreviewFit : public CharacterSelectTest, public ::testing::WithParamInterface<FitCase> {};

// The sorting orders of a fresh copy of the model, in the order the preview lists them.
std::vector<int> TemplateOrders(const FitCase& c) {
    // A throwaway parent. Only integers are copied out, so the result stays valid after the copy
    // is destroyed.
    eng::GameObject* holder = eng::GameObject::Create("Template");
    const std::string path = std::string(c.folder) + "/" + c.model;
    // The folder name picks the loader, and any other name than these two is loaded as a singer.
    // The loaded pointer is used unchecked, so the model must exist in the fixtures.
    if (std::string(c.folder) == "maps") MapData::Load(path)->Instantiate(holder);
    else if (std::string(c.folder) == "notes") NoteSkinData::Load(path)->Instantiate(holder);
    else CharacterData::Load(path)->Instantiate(holder);
    std::vector<int> orders;
    // Passing true includes inactive renderers. The test lists the preview's renderers the same
    // way, which is what lets the two lists be compared by index.
    for (eng::Renderer2D* r : holder->GetComponentsInChildren<eng::Renderer2D>(true)) orders.push_back(r->sortingOrder);
    eng::Object::Destroy(holder);
    return orders;
}

TEST_P(PreviewFit, EachKindIsFittedToTheWindow) {
    const FitCase& c = GetParam();
    CharacterSelect& panel = MakePanel({c.model}, {c.model});
    panel.templateFolder = c.folder;
    panel.customScale = c.customScale;
    // Taken from a separate copy, because the preview's own orders have been changed by the time
    // the test can read them.
    const std::vector<int> own = TemplateOrders(c);
    ASSERT_FALSE(own.empty());
    panel.gameObject()->SetActive(true);  // previews the cell in use
    // The preview may arrive some frames after the panel opens, so the test waits for it instead
    // of reading it at once.
    ASSERT_TRUE(RunUntil([&] { return panel.Preview() != nullptr; }, 5));
    eng::GameObject* preview = panel.Preview();
    const eng::Transform& t = preview->transform();
    EXPECT_EQ(t.localPosition(), glm::vec3(0.f));
    EXPECT_EQ(t.localEulerAngles(), glm::vec3(0.f));
    EXPECT_FLOAT_EQ(t.localScale().x, c.scale);
    EXPECT_FLOAT_EQ(t.localScale().y, c.scale);

    // The beat component must be there for a singer and absent for a stage or a note skin. Its one
    // listener is the preview itself.
    auto* beat = preview->GetComponent<BPMTick>();
    EXPECT_EQ(beat != nullptr, c.singer);
    if (beat) {
        EXPECT_EQ(beat->bpm, 100);
        ASSERT_EQ(beat->listTick.size(), 1u);
        EXPECT_EQ(beat->listTick.front().get(), preview);
    }
    const std::vector<eng::Renderer2D*> renderers = preview->GetComponentsInChildren<eng::Renderer2D>(true);
    const eng::Renderer2D* first = preview->GetComponentInChildren<eng::SpriteRenderer>(true);
    // The four note heads, one per lane, have to come after the skin's own renderers, as the loops
    // below index by that order.
    ASSERT_EQ(renderers.size(), own.size() + (c.noteRow ? 4u : 0u));
    for (std::size_t i = 0; i < own.size(); ++i) {
        // A singer's first sprite goes to 1000 whatever its own order was, and its other renderers
        // keep theirs. In a stage or a skin an order of 3 would become 153.
        const int expected = c.singer && renderers[i] == first ? 1000 : own[i] + c.raisedBy;
        EXPECT_EQ(renderers[i]->sortingOrder, expected) << "renderer " << i;
    }
    if (c.noteRow) {
        const auto skin = NoteSkinData::Load(std::string("notes/") + c.model);
        // The highest order among the skin's own renderers once raised. Each head must be strictly
        // above it, as an equal order would not guarantee that it is drawn on top.
        const int top = *std::max_element(own.begin(), own.end()) + c.raisedBy;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            // The head for a lane sits at the count of own renderers plus the lane. The cast gives
            // null for another kind of renderer, and the assert stops the test there.
            auto* head = dynamic_cast<eng::SpriteRenderer*>(renderers[own.size() + lane]);
            ASSERT_TRUE(head);
            EXPECT_EQ(head->sprite, skin->shortNote->iconSpriteList[lane]) << "lane " << lane;
            EXPECT_GT(head->sortingOrder, top) << "lane " << lane;
            EXPECT_FLOAT_EQ(head->transform().localPosition().x, skin->lanes[lane]);
        }
    }
    // The check runs both ways: a preview with MapData must be a stage case, and one without it
    // must not be. The stage's three singers still exist but are switched off.
    if (auto* stage = preview->GetComponent<MapData>()) {
        ASSERT_TRUE(c.stage);
        for (Character* singer : {stage->myPlayer.get(), stage->opPlayer.get(), stage->partnerPlayer.get()}) {
            ASSERT_TRUE(singer);
            EXPECT_FALSE(singer->gameObject()->activeSelf());
        }
    } else {
        EXPECT_FALSE(c.stage);
    }
}

// The singer row is the only one with a beat and a sprite at 1000. The stage and the skin are
// raised by 150, and only the skin gets the note row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreviewFit,
    ::testing::Values(FitCase{"Singer", "chars", "picked-pl", 1.5f, 3.f, true, false, 0, false},
                      FitCase{"Stage", "maps", "picked-map", 0.5f, 0.5f, false, true, 150, false},
                      FitCase{"NoteSkin", "notes", "picked-note", 0.9f, 0.9f, false, false, 150, true}),
    [](const auto& tp) { return std::string(tp.param.name); });

// With an empty default list there is no named default, so sample-pl, the first cell, takes that
// part and picked-pl counts as a change.
TEST_F(CharacterSelectTest, UseWithNoDefaultListComparesWithTheFirstCell) {
    CharacterSelect& panel = MakePanel({"sample-pl", "picked-pl"}, {});
    int changes = 0;
    // Subscribed before the panel opens, so a change raised during opening would be counted and
    // fail the first check.
    panel.onCharacterChange.Subscribe([&] { ++changes; });
    panel.gameObject()->SetActive(true);  // puts the first cell in use: no change
    EXPECT_EQ(changes, 0);
    panel.UseCharacter(CellOf(panel, "picked-pl"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(eng::Prefs::GetString("PT-InUseCharacter"), "picked-pl");
}

TEST_F(CharacterSelectTest, TheStageListStartsWithTheDefaultMapAndKeepsOnlyStageSongs) {
    ModeSelectController& screen = EnterModeSelect();
    // A copy of the list, so the expected order is fixed before the panel starts to build its
    // cells.
    const std::vector<SongPtr> songs = LevelController::ins->listSong;
    screen.selectPanels->Show(SelectPanels::kStage);
    CharacterSelect* stage = screen.selectPanels->panels[SelectPanels::kStage].get();
    auto* list = stage->tParentIcon->GetComponent<MapSelectListLoad>();
    ASSERT_TRUE(list);
    // The cells are read only after the list reports that it is done; before that there could be
    // fewer of them.
    ASSERT_TRUE(RunUntil([&] { return list->isDone; }, 600));
    std::vector<std::string> expected = {"default-map"};
    for (const SongPtr& s : songs)
        if (s->isSelectBackground && s->isIncludeInBuild) expected.push_back(s->id);
    // Compared as a whole list, so the order matters too: the default map first, then the songs
    // with both flags set, in catalogue order.
    std::vector<std::string> shown;
    for (CharacterSelectCell* c : stage->Cells()) shown.push_back(c->characterModel);
    EXPECT_EQ(shown, expected);
    // Passing true finds the label even if its object is inactive.
    auto* first = stage->Cells().front()->GetComponentInChildren<eng::Text>(true);
    EXPECT_EQ(first->text(), "Default Map\n-----------\n");
}

}  // namespace
}  // namespace bb::test
