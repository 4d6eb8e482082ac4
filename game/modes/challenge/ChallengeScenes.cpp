/*
 * Builds, purely in code, the object trees of two scenes: the road map, and the battle that plays
 * one stage of it. Services are created first when no instance exists, then the screens, and last
 * come the references and event handlers that tie them together. In the battle scene the
 * controller learns its two end panels, both panels learn one shared road map, and the broken
 * panel's buttons lead back to the controller. The order of creation matters, because later steps
 * dereference what earlier ones made.
 */
#include "game/modes/challenge/ChallengeScenes.h"

#include "engine/storage/Prefs.h"
#include "engine/ui/UI.h"
#include "game/battle/flow/BattleScene.h"
#include "game/battle/flow/BattleWiring.h"
#include "game/battle/hud/GameUI.h"
#include "game/modes/challenge/ChallengeGameController.h"
#include "game/progression/challenges/ChallengeEventHandler.h"
#include "game/progression/challenges/ChallengeGameLiveUpdate.h"
#include "game/progression/screens/AchievementScreens.h"
#include "game/progression/screens/challenge/ChallengeBrokenGameResult.h"
#include "game/progression/screens/challenge/ChallengeController.h"
#include "game/progression/screens/challenge/ChallengeGameResult.h"
#include "game/progression/screens/challenge/ChallengeScreens.h"
#include "game/screens/home/MenuKit.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/services/net/NetworkConnectionStatus.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "game/state/ui/UiHelper.h"
#include "game/services/ads/BannerArea.h"

namespace bb {
namespace {

// The stage's end panels sort at 40 and the embedded road map at 60, so a road map opened from a
// panel covers it. Keep that order when changing either number.
constexpr int kPanelsSortingOrder = 40;
constexpr int kRoadMapSortingOrder = 60;

// The stage's conditions as they stand, under the time bar.
// The ads facade the stages and panels ask for rewarded ads and interstitials.
void EnsureAds() {
    // Tested first so that building a scene again reuses an instance that still exists instead of
    // adding a second one.
    if (!AdsManager::ins) eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
}

// Asked before a stage starts when CHECK_NETWORK_BEFORE_PLAY is 1; the address is a setting.
void EnsureNetworkCheck() {
    if (NetworkConnectionStatus::ins) return;
    auto* status = eng::GameObject::Create("NetworkConnectionStatus")->AddComponent<NetworkConnectionStatus>();
    // The setting is read only when the object is created; an instance found by the guard above
    // keeps the address it already has.
    status->checkNetworkURL = eng::Prefs::GetString("check_network_url", "");
}

void AddLiveLines(eng::GameObject* canvas) {
    eng::GameObject* rect = MenuKit::Place(canvas, "ChallengeInformation", {0.f, 1.f}, {190.f, -170.f}, {340.f, 150.f});
    eng::Text* text = UiHelper::Label(rect, "Text", "", 22);
    text->alignment = eng::TextAnchor::UpperLeft;
    // The label lies over the HUD, so it must not catch pointer events meant for what is beneath
    // it.
    text->raycastTarget = false;
    rect->AddComponent<ChallengeGameLiveUpdate>()->txtChallengeGameInformation = text;
}

}  // namespace

// Only functions are handed over here; the scenes are built when those functions run. The pointers
// the builders return are dropped, since the objects belong to the scene.
void ChallengeScenes::Register() {
    eng::SceneManager::Register(SceneNames::SCENE_CHALLENGE, [] { BuildRoadMapScene(); });
    eng::SceneManager::Register(SceneNames::SCENE_GAME_CHALLENGE, [] {
        BuildGameScene();
        AchievementScreens::AddCollector();
    });
}

ChallengeController* ChallengeScenes::BuildRoadMapScene() {
    // The result is ignored: the call is there so that a config instance exists before the screens
    // are built.
    RemoteConfig::GetOrCreate();
    EnsureAds();
    EnsureNetworkCheck();
    // The next statement dereferences LevelController::ins without a check, so the new component
    // must have set it by the time AddComponent returns.
    if (!LevelController::ins) eng::GameObject::Create("LevelController")->AddComponent<LevelController>();
    eng::GameObject::Create("GameStatic")
        ->AddComponent<GameStatic>(LevelController::ins->GetSongData(), GameScreen::MAIN_MENU_SCREEN);
    eng::GameObject* canvas =
        MenuKit::CreateScreen("ChallengeCanvas", {0.12f, 0.2f, 0.42f, 1.f}, {0.42f, 0.18f, 0.46f, 1.f});
    ChallengeController* roadMap = ChallengeScreens::BuildRoadMap(canvas, false);
    // Without a scroll container there is no rect to hand to the banner area, so none is added.
    if (eng::ScrollRect* scroll = roadMap->scrollContainer.get())
        BannerArea::AddTo(canvas, {eng::Ref<eng::RectTransform>(eng::RectTransform::Of(scroll->gameObject()))},
                          {0.09f, 0.07f, 0.18f, 1.f});
    return roadMap;
}

ChallengeGameController* ChallengeScenes::BuildGameScene() {
    EnsureAds();
    // The stage's judge first: it decides the stage before the controller shows the result.
    eng::GameObject::Create("ChallengeEventHandler")->AddComponent<ChallengeEventHandler>();
    BattleScene::Kind kind;
    kind.sceneName = SceneNames::SCENE_GAME_CHALLENGE;
    kind.addController = [](eng::GameObject& root) -> GameController* {
        return root.AddComponent<ChallengeGameController>();
    };
    // The cast is unchecked and holds only because addController above creates exactly this type;
    // change both together.
    auto* game = static_cast<ChallengeGameController*>(BattleScene::Build(kind));
    GameUI* ui = game->gameUI.get();
    eng::Canvas* hudCanvas = ui ? ui->gameObject()->GetComponentInChildren<eng::Canvas>(true) : nullptr;
    // When the HUD or its canvas is missing, the live lines hang on the controller's own object,
    // so AddLiveLines still gets a valid parent.
    eng::GameObject* canvas = hudCanvas ? hudCanvas->gameObject() : game->gameObject();
    AddLiveLines(canvas);
    // The panels on a canvas of their own, over everything the stage adds to the HUD.
    eng::GameObject* panels = PopupPanels::SafeArea(PopupPanels::CreateCanvas("ChallengePanels", kPanelsSortingOrder));
    ChallengeGameResult* result = ChallengeScreens::BuildResultPanel(panels);
    ChallengeBrokenGameResult* broken = ChallengeScreens::BuildBrokenPanel(panels);
    eng::GameObject* popups = PopupPanels::CreateCanvas("ChallengePopups", kRoadMapSortingOrder);
    ChallengeController* roadMap = ChallengeScreens::BuildRoadMap(PopupPanels::SafeArea(popups), true);
    // Both panels share this one road map, so whichever end the stage comes to, the same instance
    // is used.
    result->challengeController = roadMap;
    broken->challengeController = roadMap;
    game->challengeGameResult = result;
    game->challengeBrokenGameResult = broken;
    // The result panel is a song result panel: the battle's wiring answers it like the others.
    WireBattlePieces(*game, *panels);
    // The handlers capture a Ref and resolve it at each click, so a click that arrives after the
    // controller is gone does nothing.
    eng::Ref<ChallengeGameController> self(game);
    broken->onHomeClick.Subscribe([self] {
        if (ChallengeGameController* g = self.get()) g->GoToHome();
    });
    broken->onLoadNextLevel.Subscribe([self] {
        if (ChallengeGameController* g = self.get()) g->StartLoadNextLevel();
    });
    broken->onReplay.Subscribe([self] {
        if (ChallengeGameController* g = self.get()) g->ReplayLevel();
    });
    return game;
}

}  // namespace bb
