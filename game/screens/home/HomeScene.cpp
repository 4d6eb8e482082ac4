// The "Home" scene's objects.
#include <algorithm>
#include <string>

#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/UI.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/services/banners/BannerAds.h"
#include "game/services/ads/BannerArea.h"
#include "game/services/banners/CloudAdsBannerController.h"
#include "game/services/net/ImageLoader.h"
#include "game/music/playback/BPMTick.h"
#include "game/screens/home/HomeController.h"
#include "game/screens/home/MenuKit.h"
#include "game/screens/home/MenuScenes.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/screens/settings/SettingsPanel.h"
#include "game/screens/week/WeekSelectItem.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/battle/stage/characters/VoxSpriteConverter.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

const eng::Color kBannerBacking{0.12f, 0.07f, 0.2f, 1.f};

// One of the two singers of the title screen, its drawn idle frames stepping on the beat.
void AddSinger(eng::GameObject* parent, BPMTick& tick, const std::string& id, glm::vec2 anchor, glm::vec2 position) {
    std::vector<std::shared_ptr<eng::Sprite>> idle =
        StageContent::Frames(VoxSpriteConverter::LoadAtlas("chars/" + id), "idle");
    // Without idle frames nothing is created, and the front() below can rely on at least one
    // frame.
    if (idle.empty()) return;
    eng::GameObject* spot = MenuKit::Place(parent, "Singer-" + id, anchor, position, {300.f, 420.f});
    eng::GameObject* body = UiHelper::Stretched(spot, "Body");
    auto* image = body->AddComponent<eng::Image>();
    image->setSprite(idle.front());
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* singer = body->AddComponent<WeekSinger>();
    singer->image = image;
    // The frames are moved only after front() has given the image its first sprite; moving them
    // earlier would leave idle with nothing to read.
    singer->frames = std::move(idle);
    // Puts the body on the tick's list, which ties the singer's steps to the beat.
    tick.listTick.emplace_back(body);
}

// One promotion slot, hidden until the banner controller fills it: the slot is the button, its
// label the banner's text, with the icon on its left.
eng::Ref<CloudAdsBannerItemController> PromoSlot(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                                 glm::vec2 position, glm::vec2 size, int fontSize) {
    // No handler is passed because the click needs the slot component, which is added to the
    // button's object afterwards; the subscription follows at the end. The text is empty, but
    // MakeButton still creates the label that becomes the slot's content.
    eng::Button* button = MenuKit::MakeButton(parent, name, "", anchor, position, size, {0.1f, 0.06f, 0.2f, 0.92f},
                                              fontSize, nullptr);
    eng::GameObject* slotObject = button->gameObject();
    auto* slot = slotObject->AddComponent<CloudAdsBannerItemController>();
    slot->content = slotObject->GetComponentInChildren<eng::Text>(true);
    // The icon is a square that leaves 10 units free on each side of the shorter edge. For a 680 x
    // 140 slot it is 120 wide, its centre is 70 from the left edge, it covers 10 to 130, and the
    // text starts at 140.
    const float iconSize = std::min(size.x, size.y) - 20.f;
    eng::GameObject* icon = MenuKit::Place(slotObject, "Icon", {0.f, 0.5f}, {iconSize * 0.5f + 10.f, 0.f},
                                           {iconSize, iconSize});
    // The text takes the room right of the icon.
    if (slot->content) eng::RectTransform::Of(slot->content->gameObject())->setOffsetMin({iconSize + 20.f, 0.f});
    auto* picture = icon->AddComponent<eng::RawImage>();
    // The icon lies over the button, so it must not take the pointer; a press on it then reaches
    // the slot.
    picture->raycastTarget = false;
    auto* loader = icon->AddComponent<ImageLoader>();
    loader->rawImage = picture;
    slot->iconLoader = loader;
    eng::Ref<CloudAdsBannerItemController> ref(slot);
    button->onClick.Subscribe([ref] {
        if (CloudAdsBannerItemController* item = ref.get()) item->OnClick();
    });
    // Hidden last, when the label, icon, loader and click handler are all in place, so whoever
    // shows the slot finds it complete.
    slotObject->SetActive(false);
    return ref;
}

void AddPromoBanners(eng::GameObject* canvas) {
    auto* banners = canvas->AddComponent<CloudAdsBannerController>();
    banners->homeAdsBanner = PromoSlot(canvas, "HomeAdsBanner", {0.5f, 1.f}, {0.f, -470.f}, {680.f, 140.f}, 30);
    banners->supportAdsBanner = PromoSlot(canvas, "SupportAdsBanner", {1.f, 0.f}, {-150.f, 430.f}, {270.f, 120.f}, 22);
    banners->fullScreenAdsBanner = PromoSlot(canvas, "FullScreenAdsBanner", {0.5f, 0.5f}, {0.f, 0.f}, {820.f, 1100.f}, 40);
    // The close button is a child of the slot, so it shows and hides with it. Closing only
    // deactivates the slot object and destroys nothing, so the same slot can be shown again.
    if (CloudAdsBannerItemController* full = banners->fullScreenAdsBanner.get()) {
        eng::Ref<CloudAdsBannerItemController> ref(full);
        MenuKit::MakeButton(full->gameObject(), "BtnClose", "X", {1.f, 1.f}, {-50.f, -50.f}, {80.f, 80.f},
                            MenuKit::kModeColour, 36, [ref] {
                                if (CloudAdsBannerItemController* item = ref.get()) item->gameObject()->SetActive(false);
                            });
    }
}

// The older banner widget's full-screen banner, used when the remote values choose it.
void AddFullscreenWidget(eng::GameObject* canvas) {
    eng::GameObject* holder = MenuKit::Place(canvas, "BannerAdsFullscreen", {0.5f, 0.5f}, {0.f, 0.f}, {820.f, 1100.f});
    auto* widget = holder->AddComponent<BannerAds>();
    widget->id = BannerAds::kHomeFullscreen;
    widget->isLoadFromServer = true;
    eng::Ref<BannerAds> ref(widget);
    // The widget sits on the holder while the visible part is this child. Hiding the child through
    // gShow takes the picture and the close button with it but leaves the widget's own object
    // active.
    eng::Button* face = MenuKit::MakeButton(holder, "Show", "", {0.5f, 0.5f}, {0.f, 0.f}, {820.f, 1100.f},
                                            {0.1f, 0.06f, 0.2f, 0.95f}, 40, [ref] {
                                                if (BannerAds* w = ref.get()) w->OnClick();
                                            });
    // The face was made with an empty text; its label is looked up here so that the widget can
    // write the banner's words into it.
    widget->text = face->gameObject()->GetComponentInChildren<eng::Text>(true);
    eng::GameObject* picture = MenuKit::Place(face->gameObject(), "Image", {0.5f, 1.f}, {0.f, -260.f}, {400.f, 400.f});
    auto* image = picture->AddComponent<eng::RawImage>();
    image->raycastTarget = false;
    widget->image = image;
    picture->SetActive(false);  // shown once its picture came
    MenuKit::MakeButton(face->gameObject(), "BtnClose", "X", {1.f, 1.f}, {-50.f, -50.f}, {80.f, 80.f},
                        MenuKit::kModeColour, 36, [ref] {
                            if (BannerAds* w = ref.get()) w->Close();
                        });
    widget->gShow = face->gameObject();
    widget->gShow->SetActive(false);
}

}  // namespace

// Only stores the two builders under their scene names; nothing is built here. The lambdas drop
// the pointer that BuildHome returns, which serves callers that build the screen directly.
void MenuScenes::Register() {
    eng::SceneManager::Register(SceneController::SCENE_HOME, [] { BuildHome(); });
    eng::SceneManager::Register(SceneController::SCENE_MODE_SELECT, [] { BuildModeSelect(); });
}

HomeController* MenuScenes::BuildHome() {
    RemoteConfig::GetOrCreate();  // before the level state, which listens for its values
    // Created only when there is none, since an existing one is kept and reused. AddComponent has
    // to leave ins set by the time it returns, because the GameStatic arguments below dereference
    // it without a check.
    if (!LevelController::ins) eng::GameObject::Create("LevelController")->AddComponent<LevelController>();
    eng::GameObject* canvas = MenuKit::CreateScreen("HomeCanvas", {0.33f, 0.16f, 0.5f, 1.f}, {0.95f, 0.42f, 0.36f, 1.f});
    auto* home = eng::GameObject::Create("HomeController")->AddComponent<HomeController>();
    // The scene's hub: waking, it runs the one-time song-unlock set-up.
    eng::GameObject::Create("GameStatic")
        ->AddComponent<GameStatic>(LevelController::ins->GetSongData(), GameScreen::MAIN_MENU_SCREEN);

    auto* tick = eng::GameObject::Create("BPMTick")->AddComponent<BPMTick>();
    // At 100 beats a minute a beat lasts 60 / 100 = 0.6 seconds. Both singers are added to this
    // one tick, so they step together.
    tick->bpm = 100;

    // A stage floor under the singers.
    MenuKit::Panel(canvas, "Floor", {0.5f, 0.5f}, {0.f, -250.f}, {4000.f, 40.f}, {0.12f, 0.07f, 0.2f, 0.8f});
    // The two spots mirror each other around the centre. Each is 300 wide, so they cover -340 to
    // -40 and 40 to 340, which leaves a gap of 80 between them and stays inside the 720 reference
    // width.
    AddSinger(canvas, *tick, "op-ti-nhip", {0.5f, 0.5f}, {-190.f, -40.f});
    AddSinger(canvas, *tick, "pl-bibi", {0.5f, 0.5f}, {190.f, -40.f});

    eng::GameObject* titleRect = MenuKit::Place(canvas, "Title", {0.5f, 1.f}, {0.f, -230.f}, {700.f, 200.f});
    MenuKit::Title(titleRect, "Name", "BEAT BOUT", 110);
    eng::GameObject* tagRect = MenuKit::Place(canvas, "Tagline", {0.5f, 1.f}, {0.f, -350.f}, {700.f, 60.f});
    UiHelper::Label(tagRect, "Text", "sing it back, beat for beat", 34)->setColor({1.f, 0.93f, 0.75f, 1.f});

    // The buttons along the bottom sit above the ad banner, and under the floor with it up.
    eng::GameObject* lower = UiHelper::Stretched(canvas, "AboveBanner");
    // The whole lower screen is the tap to enter; its label pulses on the beat with the singers.
    eng::Ref<HomeController> self(home);
    // Centred at 205 with a height of 120, this button covers 145 to 265 above the lower edge. The
    // settings button, at 88 and 80 high, covers 48 to 128, so 17 units stay free between them;
    // moving or resizing one has to respect the other.
    eng::Button* enter = MenuKit::MakeButton(lower, "BtnEnter", "TAP TO START", {0.5f, 0.f}, {0.f, 205.f},
                                             {560.f, 120.f}, MenuKit::kPlayColour, 48, [self] {
                                                 if (HomeController* h = self.get()) h->EnterGame();
                                             });
    home->btnEnter = enter;
    eng::Button* settings = MenuKit::MakeButton(lower, "BtnSettings", "SETTINGS", {0.5f, 0.f}, {0.f, 88.f},
                                                {320.f, 80.f}, MenuKit::kModeColour, 32, [] { OpenSettingsPanel(); });
    // Up and Down between the two, Enter or Space presses; the controller wakes them with the
    // preload's end.
    auto* keys = canvas->AddComponent<eng::KeyFocus>();
    keys->UseAsScreenKeys();
    keys->AddMain(enter);
    keys->Add(settings);
    // Starts disabled so that no key can press a button during the preload. HomeController::Update
    // enables it once isPreloadDone is set.
    keys->setEnabled(false);
    // With this reference set, Update leaves the keys to the focus and does not run its own Enter
    // and Space check, so one key press is not handled twice.
    home->keys = keys;

    AddPromoBanners(canvas);
    AddFullscreenWidget(canvas);
    // Only the holder of the two buttons is handed over; the title, singers and floor are children
    // of the canvas itself and are not part of that list.
    BannerArea::AddTo(canvas, {eng::Ref<eng::RectTransform>(eng::RectTransform::Of(lower))}, kBannerBacking);

    // The exit popup gets a canvas of its own, apart from HomeCanvas, and is placed inside that
    // canvas's safe area.
    eng::GameObject* popups = PopupPanels::CreateCanvas("HomePopups", 50);
    PopupPanels::CreateExitGamePopup(PopupPanels::SafeArea(popups));
    return home;
}

}  // namespace bb
