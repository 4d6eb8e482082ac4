/*
 * Assembles the battle scene in code. Register ties Build to the scene's name; Build then creates
 * the camera, the note highway, the music objects and the HUD, and last the GameController, which
 * is handed references to them. When no default note or stage file is found, defaults made here
 * fill in: the skin goes straight into the battle, while the stage is registered as a built-in
 * resource under the path the file would have. The same lane positions serve the skin and the
 * highway's anchors, so the two must stay in step.
 */
#include "game/battle/BattleScene.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattlePanels.h"
#include "game/battle/GameController.h"
#include "game/battle/GameOverController.h"
#include "game/battle/GameUI.h"
#include "game/battle/HealthBar.h"
#include "game/battle/MapData.h"
#include "game/battle/NoteThemeData.h"
#include "game/music/ISongClockSource.h"
#include "game/music/MusicController.h"
#include "game/music/MusicPlayer.h"
#include "game/state/AppConstants.h"
#include "game/state/LevelController.h"

namespace bb {

namespace {

// Lane centres in world units, 1.6 apart and symmetric about 0. A 150 px arrow at 100 px per unit
// is 1.5 wide, so unscaled neighbours keep a gap of 0.1 and the outer edges lie at 2.4 + 0.75 =
// 3.15.
constexpr std::array<float, 4> kLanes{-2.4f, -0.8f, 0.8f, 2.4f};
// Lane colours of the plain skin: left, down, up, right.
constexpr std::array<std::uint32_t, 4> kLaneColours{0xc24b99ff, 0x00ffffff, 0x12fa05ff, 0xf9393fff};

std::shared_ptr<eng::Sprite> Square(std::uint32_t rgba, int w, int h, glm::vec2 pivot, const std::string& name) {
    auto texture = eng::Texture::Solid(w, h, rgba, name);
    // 100 px per unit: a 160 px square is one note wide.
    return eng::Sprite::Create(texture, {0, 0, w, h}, pivot, 100.f, name);
}

// A label in a band of the canvas (anchors 0..1 of its height), centred.
eng::Text* Label(eng::GameObject* canvas, const char* name, float bottom, float top, int size) {
    eng::GameObject* go = eng::GameObject::Create(name, canvas);
    auto* rect = eng::RectTransform::Of(go);
    // The anchors alone set the size: with a zero size delta the rect fills its band exactly. On a
    // canvas 1280 units high, 0.94 to 1 gives a strip of 76.8 units.
    rect->SetAnchors({0.f, bottom}, {1.f, top});
    rect->setSizeDelta({0.f, 0.f});
    auto* text = go->AddComponent<eng::Text>();
    text->setFontSize(size);
    text->alignment = eng::TextAnchor::MiddleCenter;
    // Keeps the label from catching pointer input meant for what lies under it.
    text->raycastTarget = false;
    return text;
}

// Created inactive, so a panel stays hidden until something calls SetActive(true) on it.
eng::GameObject* Panel(const char* name, eng::GameObject* parent) {
    eng::GameObject* panel = eng::GameObject::Create(name, parent);
    panel->SetActive(false);
    return panel;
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
        // Colours are RGBA with alpha in the lowest byte, so the mask keeps the colour and sets
        // alpha to about half: 0xc24b99ff becomes 0xc24b9980. The opponent's notes use this paler
        // shade.
        const std::uint32_t dim = (colour & 0xffffff00u) | 0x80u;
        skin->receptors[lane] = Square(0x808080c0u, 150, 150, {0.5f, 0.5f}, "receptor");
        skin->pressed[lane] = {Square(0xe0e0e0ffu, 150, 150, {0.5f, 0.5f}, "pressed")};
        tap->iconSpriteList[lane] = Square(colour, 150, 150, {0.5f, 0.5f}, "arrow");
        tap->iconSpriteListOpponent[lane] = Square(dim, 150, 150, {0.5f, 0.5f}, "arrow-op");
        // A hold's head shares the tap's sprites, so both kinds of note start with the same arrow
        // and no second texture is made.
        hold->iconSpriteList[lane] = tap->iconSpriteList[lane];
        hold->iconSpriteListOpponent[lane] = tap->iconSpriteListOpponent[lane];
        // With pivot y at 0 the origin sits on the end edge rather than in the centre, so
        // stretching the line in y extends it away from that end.
        hold->lineSpriteList[lane] = Square(colour, 50, 100, {0.5f, 0.f}, "hold");
        hold->lineSpriteListOpponent[lane] = Square(dim, 50, 100, {0.5f, 0.f}, "hold-op");
        hold->lineEndSpriteList[lane] = Square(colour, 50, 20, {0.5f, 0.f}, "hold-end");
        hold->lineEndSpriteListOpponent[lane] = Square(dim, 50, 20, {0.5f, 0.f}, "hold-end-op");
    }
    skin->shortNote = tap;
    skin->longNote = hold;
    return skin;
}

// Makes a new MapData with an empty Layout on each call, so callers do not share one stage object.
std::shared_ptr<MapData> BattleScene::PlainStage() {
    auto stage = std::make_shared<MapData>();
    stage->path = "maps/default-map";
    stage->layout = std::make_shared<MapData::Layout>();
    return stage;
}

void BattleScene::RegisterPlainStageIfMissing() {
    // A stage file takes precedence: with one present nothing is registered. The built-in must use
    // this same path, since that is the name being looked up.
    if (eng::Resources::FindFile("maps/default-map", {".json"})) return;
    eng::Resources::RegisterBuiltIn<MapData>("maps/default-map", [] { return PlainStage(); });
}

// Has to run before the scene is loaded by name. The GameController that Build returns is dropped
// here; direct callers of Build can use it.
void BattleScene::Register() {
    eng::SceneManager::Register(kSceneName, [] { Build(); });
}

GameController* BattleScene::Build() {
    // An existing LevelController is kept, along with the state it carries; one is created only
    // when the battle starts without it.
    if (!LevelController::ins) eng::GameObject::Create("LevelController")->AddComponent<LevelController>();
    RegisterPlainStageIfMissing();

    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->transform().setPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    // The orthographic size is half the view's height, so half the width is size times aspect. Up
    // to MIN_CAMERA_ASPECT that comes to 3.2, just enough for the outer arrows at 3.15: an aspect
    // of 0.5 gives a size of 6.4 and a half width of 3.2. Wider screens keep the size reached at
    // the limit and show more at the sides.
    camera->orthographicSize = 3.2f / std::min(camera->aspect(), AppConstants::MIN_CAMERA_ASPECT);

    eng::GameObject* root = eng::GameObject::Create("GameController");
    eng::GameObject* background = eng::GameObject::Create("Background");
    eng::GameObject* worldGame = eng::GameObject::Create("World");
    eng::GameObject* highway = eng::GameObject::Create("Highway");
    eng::GameObject* container = eng::GameObject::Create("BoxsContainer", highway);
    std::array<eng::Ref<eng::GameObject>, 4> anchors;
    for (std::size_t lane = 0; lane < 4; ++lane) {
        eng::GameObject* anchor = eng::GameObject::Create("BoxPos" + std::to_string(lane), highway);
        // The anchors share one spawn height and differ only in x. The array index is the lane, so
        // its order must match the skin's.
        anchor->transform().setLocalPosition({kLanes[lane], kSpawnY, 0.f});
        anchors[lane] = anchor;
    }
    eng::GameObject* bottom = eng::GameObject::Create("Bottom1", highway);
    bottom->transform().setLocalPosition({0.f, kBottomY, 0.f});
    eng::GameObject* top = eng::GameObject::Create("Top", highway);
    top->transform().setLocalPosition({0.f, kTopY, 0.f});

    eng::GameObject* musicObject = eng::GameObject::Create("MusicController");
    auto* music = musicObject->AddComponent<MusicController>();
    auto* player = eng::GameObject::Create("MusicPlayer")->AddComponent<MusicPlayer>();
    music->SetMusicPlayer(player);

    eng::GameObject* hud = eng::GameObject::Create("GameUI");
    auto* ui = hud->AddComponent<GameUI>();
    ui->gStartGameCountDown = Panel("StartGameCountDown", hud);
    ui->gGameResult = Panel("GameResult", hud);
    ui->gWeekClear = Panel("WeekClear", hud);
    ui->gReplayScreen = Panel("ReplayScreen", hud);
    ui->gReplayAutoScreen = Panel("ReplayAutoScreen", hud);
    ui->gGameOver = Panel("GameOver", hud);
    ui->gButtonSkip = Panel("ButtonSkip", hud);
    // The controller sits on a panel that starts inactive, so its methods are called directly
    // through this reference rather than from a per-frame update.
    ui->gameOverController = ui->gGameOver->AddComponent<GameOverController>();
    auto* health = eng::GameObject::Create("HealthBar", hud)->AddComponent<HealthBar>();
    eng::GameObject* canvas = eng::GameObject::Create("HudCanvas", hud);
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720.f, 1280.f};
    scaler->matchWidthOrHeight = 1.f;  // the same size of text on a phone and a landscape window
    canvas->AddComponent<eng::Canvas>();
    ui->textInfo = Label(canvas, "ScoreLine", 0.94f, 1.f, 40);
    ui->gPausePanel = Panel("PausePanel", canvas);
    BuildBattlePanels(*ui, canvas);

    // Added once everything it refers to exists. The fields below are filled after AddComponent
    // returns, so code that runs during that call cannot rely on them.
    auto* battle = root->AddComponent<GameController>();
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
    // The battle and the HUD hold the same game-over object, so either one showing or hiding it
    // affects both.
    battle->gGameOver = ui->gGameOver;
    // The code-built skin is set only when the note file is missing; otherwise the field keeps its
    // own default.
    if (!eng::Resources::FindFile("notes/default-note", {".json"})) battle->defaultNoteSkin = PlainNoteSkin();
    return battle;
}

}  // namespace bb
