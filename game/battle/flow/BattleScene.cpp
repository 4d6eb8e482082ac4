#include "game/battle/flow/BattleScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene/Resources.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/UI.h"
#include "game/battle/panels/BattlePanels.h"
#include "game/battle/panels/PauseSettings.h"
#include "game/battle/flow/BattleWiring.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/lucky/LuckyItemManager.h"
#include "game/battle/stage/setup/StageChartEvents.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/hud/bars/HudBars.h"
#include "game/battle/hud/labels/JudgementSprites.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/modes/textgame/TextGamePanel.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/music/playback/MusicController.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/services/net/FpsCounter.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/UiHelper.h"
#include "game/progression/screens/AchievementScreens.h"
#include "game/services/ads/BannerArea.h"

namespace bb {

namespace {

constexpr std::array<float, 4> kLanes{-2.4f, -0.8f, 0.8f, 2.4f};
// Lane colours of the plain skin: left, down, up, right.
constexpr std::array<std::uint32_t, 4> kLaneColours{0xc24b99ff, 0x00ffffff, 0x12fa05ff, 0xf9393fff};

std::shared_ptr<eng::Sprite> Square(std::uint32_t rgba, int w, int h, glm::vec2 pivot, const std::string& name) {
    auto texture = eng::Texture::Solid(w, h, rgba, name);
    // 100 px per unit: a 160 px square is one note wide.
    return eng::Sprite::Create(texture, {0, 0, w, h}, pivot, 100.f, name);
}

// ---------------------------------------------------------------- the HUD
// Canvas units: the canvas is 1280 high on every screen (720 wide upright, wider in a landscape
// window), so the pieces keep their size and cling to the edges and corners they are anchored to.
// The tap line sits about a fifth of the height above the bottom; the health bar and score line
// take the band below it, the time bar and pause button the top.

const eng::Color kShade{0.f, 0.f, 0.f, 0.45f};
// Canvas units below the middle: between the singers' feet and the tap line.
constexpr float kCountDownY = -130.f;
const eng::Color kPlayColour{0.22f, 0.7f, 0.38f, 1.f};
const eng::Color kHomeColour{0.95f, 0.45f, 0.2f, 1.f};
const eng::Color kBoxColour{0.13f, 0.1f, 0.22f, 0.96f};
const eng::Color kBannerBacking{0.f, 0.f, 0.f, 0.6f};

// A rect at a point of its parent (anchors 0..1), of a size.
eng::GameObject* Place(eng::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, position, size)->gameObject();
}

eng::GameObject* Stretched(eng::GameObject* parent, const char* name) { return UiHelper::Stretched(parent, name); }



// Big white text over a bright stage reads best with a dark copy just behind it.
eng::Text* ShadowedLabel(eng::GameObject* parent, const char* name, const std::string& text, int size, float offset) {
    eng::GameObject* holder = Stretched(parent, name);
    eng::Text* shadow = UiHelper::Label(holder, "Shadow", text, size);
    shadow->bold = true;
    shadow->setColor({0.f, 0.f, 0.f, 0.6f});
    auto* shadowRect = eng::RectTransform::Of(shadow->gameObject());
    shadowRect->setOffsetMin({offset, -offset});
    shadowRect->setOffsetMax({offset, -offset});
    eng::Text* face = UiHelper::Label(holder, "Text", text, size);
    face->bold = true;
    return face;
}

eng::Button* MakeButton(eng::GameObject* parent, const char* name, const std::string& text, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, const eng::Color& colour, int fontSize) {
    return UiHelper::Button(parent, name, text, anchor, position, size, colour, fontSize);
}

// The pause panel: a shade over everything and a box with its two ways out and the settings.
void BuildPausePanel(GameUI& ui, eng::GameObject* canvas) {
    eng::GameObject* panel = Stretched(canvas, "PausePanel");
    eng::GameObject* shade = Stretched(panel, "Shade");
    shade->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.6f});  // catches the pointer: the stage is paused
    eng::GameObject* box = Place(panel, "Box", {0.5f, 0.5f}, {0.f, 0.f}, {520.f, 560.f});
    box->AddComponent<eng::Image>()->setColor(kBoxColour);
    eng::GameObject* title = Place(box, "Title", {0.5f, 1.f}, {0.f, -78.f}, {480.f, 80.f});
    UiHelper::Label(title, "Text", "Paused", 58)->bold = true;
    ui.buttonPausePlay = MakeButton(box, "ButtonPlay", "Play", {0.5f, 0.5f}, {0.f, -10.f}, {320.f, 92.f}, kPlayColour, 40);
    ui.buttonPauseHome = MakeButton(box, "ButtonHome", "Home", {0.5f, 0.5f}, {0.f, -130.f}, {320.f, 92.f}, kHomeColour, 40);
    panel->SetActive(false);
    ui.gPausePanel = panel;
}

// The HUD of a song in play, on the canvas, over the stage.
HealthBar* BuildHud(GameUI& ui, eng::GameObject* canvas, bool isSharedHealthBar) {
    HealthBar* health = isSharedHealthBar ? HudBars::BuildSharedHealthBar(canvas) : HudBars::BuildHealthBar(canvas);

    eng::GameObject* scoreLine = Place(canvas, "ScoreLine", {0.5f, 0.f}, {0.f, 44.f}, {0.f, 76.f});
    eng::RectTransform::Of(scoreLine)->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    ui.textInfo = scoreLine->AddComponent<eng::Text>();
    ui.textInfo->setFontSize(25);
    ui.textInfo->bold = true;
    ui.textInfo->alignment = eng::TextAnchor::MiddleCenter;
    ui.textInfo->raycastTarget = false;

    eng::GameObject* timeBar = HudBars::BuildTimeBar(canvas);

    eng::Button* pause = MakeButton(canvas, "ButtonPause", "II", {1.f, 1.f}, {-58.f, -58.f}, {84.f, 84.f}, kShade, 40);
    ui.buttonPause = pause;

    ui.listStartGame = {health->gameObject(), timeBar, scoreLine, pause->gameObject()};

    // The count-down: "3", "2", "1", "Go!" one at a time (the first entry last), over the
    // empty highway below the singers, whose faces stay in sight.
    eng::GameObject* countDown = Stretched(canvas, "StartGameCountDown");
    static constexpr const char* kSteps[] = {"Go!", "1", "2", "3"};
    for (const char* step : kSteps) {
        eng::GameObject* entry = Place(countDown, step, {0.5f, 0.5f}, {0.f, kCountDownY}, {600.f, 260.f});
        ShadowedLabel(entry, "Label", step, 190, 6.f);
        entry->SetActive(false);
        ui.listCountDown.emplace_back(entry);
    }
    countDown->SetActive(false);
    ui.gStartGameCountDown = countDown;

    // Skips the stage's intro, end or lose animations while they play.
    eng::Button* skip = MakeButton(canvas, "ButtonSkip", "Skip", {1.f, 0.f}, {-130.f, 190.f}, {200.f, 76.f},
                                   kHomeColour, 34);
    skip->gameObject()->SetActive(false);
    ui.gButtonSkip = skip->gameObject();

    // Frames per second, top left: the counter stays awake while the setting hides its text.
    eng::GameObject* fps = Place(canvas, "FpsCounter", {0.f, 1.f}, {120.f, -28.f}, {220.f, 40.f});
    eng::GameObject* fpsLine = Stretched(fps, "FpsText");
    auto* fpsText = fpsLine->AddComponent<eng::Text>();
    fpsText->setFontSize(24);
    fpsText->alignment = eng::TextAnchor::MiddleLeft;
    fpsText->raycastTarget = false;
    fps->AddComponent<FpsCounter>()->_fpsText = fpsText;
    return health;
}

}  // namespace

std::shared_ptr<const NoteSkinData> BattleScene::PlainNoteSkin() {
    auto skin = std::make_shared<NoteSkinData>();
    skin->path = "notes/plain";
    skin->lanes = kLanes;
    auto tap = std::make_shared<NoteTemplate>();
    auto hold = std::make_shared<NoteTemplate>();
    hold->isLong = true;
    for (std::size_t lane = 0; lane < 4; ++lane) {
        const std::uint32_t colour = kLaneColours[lane];
        const std::uint32_t dim = (colour & 0xffffff00u) | 0x80u;
        skin->receptors[lane] = Square(0x808080c0u, 150, 150, {0.5f, 0.5f}, "receptor");
        skin->pressed[lane] = {Square(0xe0e0e0ffu, 150, 150, {0.5f, 0.5f}, "pressed")};
        tap->iconSpriteList[lane] = Square(colour, 150, 150, {0.5f, 0.5f}, "arrow");
        tap->iconSpriteListOpponent[lane] = Square(dim, 150, 150, {0.5f, 0.5f}, "arrow-op");
        hold->iconSpriteList[lane] = tap->iconSpriteList[lane];
        hold->iconSpriteListOpponent[lane] = tap->iconSpriteListOpponent[lane];
        hold->lineSpriteList[lane] = Square(colour, 50, 100, {0.5f, 0.f}, "hold");
        hold->lineSpriteListOpponent[lane] = Square(dim, 50, 100, {0.5f, 0.f}, "hold-op");
        hold->lineEndSpriteList[lane] = Square(colour, 50, 20, {0.5f, 0.f}, "hold-end");
        hold->lineEndSpriteListOpponent[lane] = Square(dim, 50, 20, {0.5f, 0.f}, "hold-end-op");
    }
    skin->shortNote = tap;
    skin->longNote = hold;
    return skin;
}

std::shared_ptr<MapData> BattleScene::PlainStage() {
    auto stage = std::make_shared<MapData>();
    stage->path = "maps/default-map";
    stage->layout = std::make_shared<MapData::Layout>();
    return stage;
}

void BattleScene::RegisterPlainStageIfMissing() {
    if (eng::Resources::FindFile("maps/default-map", {".json"})) return;
    eng::Resources::RegisterBuiltIn<MapData>("maps/default-map", [] { return PlainStage(); });
}

void BattleScene::Register() { Register(Kind{}); }

void BattleScene::Register(const Kind& kind) {
    // The scene as the program loads it: the battle, and the collector that takes its finished
    // or lost song (or a story action) off the bus into achievements and their popup.
    eng::SceneManager::Register(kind.sceneName, [kind] {
        Build(kind);
        AchievementScreens::AddCollector();
    });
}

GameController* BattleScene::Build() { return Build(Kind{}); }

GameController* BattleScene::Build(const Kind& kind) {
    // The configuration first: the level state listens to it from its wake on.
    RemoteConfig::GetOrCreate();
    if (!LevelController::ins) eng::GameObject::Create("LevelController")->AddComponent<LevelController>();
    RegisterPlainStageIfMissing();
    // The stage's pictures decode on workers while the scene builds; the stage's load takes them.
    std::unique_ptr<eng::TexturePrefetch> stagePictures;
    if (const SongPtr song = LevelController::ins->GetCurrentSong())
        stagePictures = MapDataLoader::PrefetchStage(*song, LevelController::ins->gameDifficultMode);
    // The judgement words and small-text glyphs are drawn on a worker meanwhile, not on the
    // song's first hit.
    JudgementSprites::DrawAhead(JudgementSprites::kBattleGlyphs);

    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->transform().setPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.2f / std::min(camera->aspect(), AppConstants::MIN_CAMERA_ASPECT);

    eng::GameObject* root = eng::GameObject::Create("GameController");
    eng::GameObject* background = eng::GameObject::Create("Background");
    eng::GameObject* worldGame = eng::GameObject::Create("World");
    eng::GameObject* highway = eng::GameObject::Create("Highway");
    eng::GameObject* container = eng::GameObject::Create("BoxsContainer", highway);
    std::array<eng::Ref<eng::GameObject>, 4> anchors;
    for (std::size_t lane = 0; lane < 4; ++lane) {
        eng::GameObject* anchor = eng::GameObject::Create("BoxPos" + std::to_string(lane), highway);
        anchor->transform().setLocalPosition({kLanes[lane], kSpawnY, 0.f});
        anchors[lane] = anchor;
    }
    eng::GameObject* bottom = eng::GameObject::Create("Bottom1", highway);
    bottom->transform().setLocalPosition({0.f, kBottomY, 0.f});
    eng::GameObject* top = eng::GameObject::Create("Top", highway);
    top->transform().setLocalPosition({0.f, kTopY, 0.f});

    eng::GameObject* musicObject = eng::GameObject::Create("MusicController");
    MusicController* music =
        kind.addMusicController ? kind.addMusicController(*musicObject) : musicObject->AddComponent<MusicController>();
    auto* player = eng::GameObject::Create("MusicPlayer")->AddComponent<MusicPlayer>();
    music->SetMusicPlayer(player);

    eng::GameObject* hud = eng::GameObject::Create("GameUI");
    // Built asleep, so the HUD wakes with its pieces in place and applies the player's settings
    // to them at once.
    hud->SetActive(false);
    auto* ui = hud->AddComponent<GameUI>();
    eng::GameObject* canvas = eng::GameObject::Create("HudCanvas", hud);
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720.f, 1280.f};
    scaler->matchWidthOrHeight = 1.f;  // the same size of text on a phone and a landscape window
    canvas->AddComponent<eng::Canvas>();
    HealthBar* health = BuildHud(*ui, canvas, kind.isSharedHealthBar);
    BuildPausePanel(*ui, canvas);
    BuildBattlePanels(*ui, canvas);
    // After the panels: their keys are set afresh there, and the settings add theirs.
    AddPauseSettings(*ui, -250.f);
    // The panels that come up with the banner (pause, the ends of a song) keep their boxes above
    // it. The pieces in play stay: lifted, the health bar would cover the lanes' tap line.
    std::vector<eng::Ref<eng::RectTransform>> panels;
    for (const eng::Ref<eng::GameObject>& panel :
         {ui->gPausePanel, ui->gGameResult, ui->gWeekClear, ui->gReplayScreen, ui->gReplayAutoScreen, ui->gGameOver})
        if (panel) panels.emplace_back(eng::RectTransform::Of(panel.get()));
    BannerArea::AddTo(canvas, std::move(panels), kBannerBacking);

    GameController* battle = kind.addController ? kind.addController(*root) : root->AddComponent<GameController>();
    if (stagePictures) {
        MapDataLoader* loader = root->GetComponent<MapDataLoader>();
        if (!loader) loader = root->AddComponent<MapDataLoader>();
        loader->stagePictures = std::move(stagePictures);
    }
    battle->mainCamera = camera;
    battle->background = background;
    battle->worldGame = worldGame;
    battle->boxsContainer = container;
    battle->defaulBoxPos = anchors;
    battle->bottom1Transform = bottom;
    battle->topTransform = top;
    battle->musicController = music;
    battle->musicPlayer = player;
    battle->gameUI = ui;
    battle->healthBar = health;
    battle->gGameOver = ui->gGameOver;
    if (!eng::Resources::FindFile("notes/default-note", {".json"})) battle->defaultNoteSkin = PlainNoteSkin();
    LuckyItemManager* lucky = LuckyItemManager::CreateForBattle();
    if (LevelController::ins && LevelController::ins->GetCurrentSong())
        AddStageChartEvents(*LevelController::ins->GetCurrentSong());
    // The letter game a story cut-scene may open over the stage: a story battle's alone, so the
    // same stage in another mode plays its cut-scene without the game.
    if (LevelController::ins && LevelController::ins->gameMode == GameMode::StoryMode) TextGamePanel::Build();
    if (kind.addModePieces) kind.addModePieces(*battle, *ui);
    WireBattleScene(*battle, *ui, lucky->gameObject());
    // The scene's hub: waking, it runs the one-time song-unlock set-up.
    auto* hub = eng::GameObject::Create("GameStatic")
                    ->AddComponent<GameStatic>(LevelController::ins ? LevelController::ins->GetSongData() : nullptr,
                                               GameScreen::GAME_SCREEN);
    hub->gameController = battle;
    eng::Ref<GameController> self(battle);
    hub->reloadGameScene = [self] {
        if (GameController* b = self.get()) b->ReloadScene();
    };
    hud->SetActive(true);
    return battle;
}

}  // namespace bb
