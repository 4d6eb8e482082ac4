/*
 * Builds popup panels from plain game objects and wires each one's references, buttons and key
 * focus by hand. A canvas comes first, then its safe area, then a panel under that; the helpers in
 * the unnamed namespace do the placing and colouring. Panels whose components need their parts at
 * wake-up are put together inactive and switched on last. ShowOnFirstScene runs that whole path
 * once, from a scene-loaded listener.
 */
#include "game/screens/popups/PopupPanels.h"

#include <algorithm>
#include <memory>

#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/UI.h"
#include "game/screens/kit/CanvasHelper.h"
#include "game/screens/kit/CanvasScaleMatchModifier.h"
#include "game/screens/kit/ShowAnimation.h"
#include "game/screens/popups/CustomSelectOptionUI.h"
#include "game/screens/popups/ExitGamePopup.h"
#include "game/screens/popups/NoticeContactAdmin.h"
#include "game/screens/popups/RatePopup.h"
#include "game/screens/popups/SomethingWentWrong.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

const eng::Color kShade{0.f, 0.f, 0.f, 0.6f};
const eng::Color kBox{0.16f, 0.12f, 0.26f, 1.f};
const eng::Color kYes{0.22f, 0.7f, 0.38f, 1.f};
const eng::Color kNo{0.95f, 0.45f, 0.2f, 1.f};
const eng::Color kArrow{0.35f, 0.3f, 0.55f, 1.f};
constexpr glm::vec2 kBoxSize{560.f, 400.f};
// Two of these side by side, placed at x -125 and 125, are 250 apart and 220 wide, which leaves a
// gap of 30.
constexpr glm::vec2 kButtonSize{220.f, 76.f};
// Far enough below any screen of the reference width.
constexpr float kHiddenY = -1600.f;

eng::RectTransform* Place(eng::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, at, size);
}

eng::Image* Fill(eng::GameObject* go, const eng::Color& colour) {
    auto* image = go->AddComponent<eng::Image>();
    image->setColor(colour);
    return image;
}

// The anchor is the parent's bottom centre, so a positive y moves the button up into the box. The
// label becomes a child of the button, which is where RatePopup looks for it when it swaps the
// texts.
eng::Button* MakeButton(eng::GameObject* parent, const char* name, glm::vec2 at, const eng::Color& colour,
                        const std::string& label) {
    eng::GameObject* go = Place(parent, name, {0.5f, 0.f}, at, kButtonSize)->gameObject();
    auto* face = Fill(go, colour);
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    UiHelper::Label(go, "Text", label, 28)->bold = true;
    return button;
}

// The anchor is the box's top centre, so callers pass a negative y. The width is 560 - 60 = 500.
eng::Text* Message(eng::GameObject* box, const std::string& text, float y, float height) {
    auto* rect = Place(box, "message", {0.5f, 1.f}, {0.f, y}, {kBoxSize.x - 60.f, height});
    return UiHelper::Label(rect->gameObject(), "Text", text, 30);
}

// A box that zooms in from nothing each time it shows.
eng::GameObject* ZoomingBox(eng::GameObject* parent) {
    eng::GameObject* box = Place(parent, "box", {0.5f, 0.5f}, {0.f, 0.f}, kBoxSize)->gameObject();
    Fill(box, kBox);
    box->AddComponent<ShowAnimation>(ShowAnimType::ZOOM_OUT)->timeAnim = 0.25f;
    return box;
}

}  // namespace

eng::GameObject* PopupPanels::CreateCanvas(const std::string& name, int sortingOrder) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(false);  // woken once everything is on it
    eng::RectTransform::Of(go);
    auto* scaler = go->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    auto* match = go->AddComponent<CanvasScaleMatchModifier>();
    // Taken from the match modifier, so the scaler and the modifier work from one size.
    scaler->referenceResolution = match->referenceSize;
    go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    // SafeArea() finds this child by its name, so both must use the same constant.
    UiHelper::Stretched(go, CanvasHelper::kSafeAreaName);
    go->AddComponent<CanvasHelper>();
    go->SetActive(true);
    return go;
}

// Looks at direct children only. A canvas without the named child is returned itself, so a panel
// still gets a parent; null gives null.
eng::GameObject* PopupPanels::SafeArea(eng::GameObject* canvas) {
    if (!canvas) return nullptr;
    for (eng::Transform* child : canvas->transform().children())
        if (child->gameObject()->name() == CanvasHelper::kSafeAreaName) return child->gameObject();
    return canvas;
}

RatePopup* PopupPanels::CreateRatePopup(eng::GameObject* parent) {
    // The two places it jumps between.
    auto* shown = Place(parent, "RateShowPos", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    auto* hidden = Place(parent, "RateHidePos", {0.5f, 0.5f}, {0.f, kHiddenY}, {0.f, 0.f});
    // Starts at the hidden marker's place, so waking the panel below does not bring it into view.
    eng::GameObject* root = Place(parent, "RatePopup", {0.5f, 0.5f}, {0.f, kHiddenY}, kBoxSize)->gameObject();
    root->SetActive(false);
    Fill(root, kBox);
    auto* title = Place(root, "title", {0.5f, 1.f}, {0.f, -50.f}, {kBoxSize.x - 40.f, 60.f});
    UiHelper::Label(title->gameObject(), "Text", "Rate us", 38)->bold = true;
    eng::Text* status = Message(root, RatePopup::enjoy, -170.f, 180.f);
    auto* popup = root->AddComponent<RatePopup>();
    popup->hidePos = hidden;
    popup->showPos = shown;
    popup->status = status;
    // The labels stay empty here: ShowLikeQuestion, which RatePopup::Start also calls, fills them
    // in together with the click handlers.
    popup->btnYes = MakeButton(root, "btnYes", {-125.f, 70.f}, kYes, "");
    popup->btnNo = MakeButton(root, "btnNo", {125.f, 70.f}, kNo, "");
    // It waits on screen out of sight: its keys answer only while it is shown.
    auto* focus = root->AddComponent<eng::KeyFocus>();
    focus->AddMain(popup->btnYes.get());
    focus->AddBack(popup->btnNo.get());
    focus->setEnabled(false);
    root->SetActive(true);
    return popup;
}

SomethingWentWrong* PopupPanels::CreateSomethingWentWrong(eng::GameObject* parent) {
    eng::GameObject* root = UiHelper::Stretched(parent, "SomethingWentWrong");
    Fill(root, kShade);
    eng::GameObject* box = ZoomingBox(root);
    auto* title = Place(box, "title", {0.5f, 1.f}, {0.f, -50.f}, {kBoxSize.x - 40.f, 60.f});
    UiHelper::Label(title->gameObject(), "Text", "Oops!", 38)->bold = true;
    auto* panel = root->AddComponent<SomethingWentWrong>();
    panel->txtContent = Message(box, "", -170.f, 180.f);
    eng::Button* ok = MakeButton(box, "btnOk", {0.f, 70.f}, kNo, "OK");
    // The click handler holds a Ref and tests it, so a click after the panel is gone does nothing.
    eng::Ref<SomethingWentWrong> ref(panel);
    ok->onClick.Subscribe([ref] {
        if (ref) ref->Hide();
    });
    auto* focus = root->AddComponent<eng::KeyFocus>();
    focus->AddMain(ok);
    // One button answers both the main key and the back key, as closing is the only choice.
    focus->AddBack(ok);
    root->SetActive(false);
    return panel;
}

ExitGamePopup* PopupPanels::CreateExitGamePopup(eng::GameObject* parent) {
    eng::GameObject* root = UiHelper::Stretched(parent, "ExitGamePopup");
    root->SetActive(false);  // the buttons are in place before it wakes
    // The question is a child of its own because ExitGamePopup sits on the root, whose Update must
    // keep running while the question is hidden.
    eng::GameObject* show = UiHelper::Stretched(root, "gShow");
    Fill(show, kShade);
    eng::GameObject* box = ZoomingBox(show);
    Message(box, "Quit the game?", -140.f, 140.f)->setFontSize(36);
    auto* popup = root->AddComponent<ExitGamePopup>();
    // Awake subscribes to the buttons and passes over a missing one, so both must be set before
    // the root is switched on.
    popup->gShow = show;
    popup->btnYes = MakeButton(box, "btnYes", {-125.f, 70.f}, kNo, "Yes");
    popup->btnNo = MakeButton(box, "btnNo", {125.f, 70.f}, kYes, "No");
    // On the child, not the root, so the focus goes on and off together with the question.
    auto* focus = show->AddComponent<eng::KeyFocus>();
    focus->AddMain(popup->btnYes.get());
    focus->AddBack(popup->btnNo.get());
    show->SetActive(false);
    root->SetActive(true);
    return popup;
}

NoticeContactAdmin* PopupPanels::CreateNoticeContactAdmin(eng::GameObject* parent) {
    eng::GameObject* root = UiHelper::Stretched(parent, "NoticeContactAdmin");
    eng::GameObject* bg = Place(root, "bg", {0.5f, 1.f}, {0.f, -170.f}, {600.f, 110.f})->gameObject();
    Fill(bg, kBox);
    UiHelper::Label(bg, "Text", "Need help? Please contact the admin.", 28);
    // Only the banner is hidden. The root stays active so that Start runs and asks for the
    // country.
    bg->SetActive(false);
    auto* notice = root->AddComponent<NoticeContactAdmin>();
    notice->bg = bg;
    return notice;
}

CustomSelectOptionUI* PopupPanels::CreateCarousel(eng::GameObject* parent, const std::vector<std::string>& options,
                                                  bool isCircleLoop) {
    eng::GameObject* root = Place(parent, "CustomSelectOptionUI", {0.5f, 0.5f}, {0.f, 0.f}, {520.f, 90.f})->gameObject();
    root->SetActive(false);
    auto* carousel = root->AddComponent<CustomSelectOptionUI>();
    carousel->isCircleLoop = isCircleLoop;
    eng::GameObject* face = Place(root, "option", {0.5f, 0.5f}, {0.f, 0.f}, {340.f, 90.f})->gameObject();
    Fill(face, kBox);
    carousel->btnSelection = face->AddComponent<eng::Button>();
    for (const std::string& text : options) {
        // Each text is also its object's name. optionObjs keeps the order of `options`, so index 0
        // is the first text.
        eng::Text* label = UiHelper::Label(face, text, text, 30);
        carousel->optionObjs.emplace_back(label->gameObject());
    }
    // With centred pivots an 80 wide arrow at x 220 spans 180 to 260: 10 clear of the 340 wide
    // option, which ends at 170, and level with the edge of the 520 wide root.
    auto arrow = [&](const char* name, float x, const char* glyph) {
        eng::GameObject* go = Place(root, name, {0.5f, 0.5f}, {x, 0.f}, {80.f, 90.f})->gameObject();
        Fill(go, kArrow);
        UiHelper::Label(go, "Text", glyph, 36)->bold = true;
        return go->AddComponent<eng::Button>();
    };
    carousel->btnPrevious = arrow("btnPrevious", -220.f, "<");
    carousel->btnNext = arrow("btnNext", 220.f, ">");
    root->SetActive(true);
    return carousel;
}

const std::vector<std::string>& PopupPanels::PreviewNames() {
    static const std::vector<std::string> names{"rate", "wrong", "exit", "notice"};
    return names;
}

bool PopupPanels::ShowOnFirstScene(eng::World& world, const std::string& name) {
    const auto& names = PreviewNames();
    // Unknown names are turned away before a listener is added, so the last else below can only
    // mean "notice".
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    // The listener stays registered after its work is done. This shared flag lets only the first
    // load build the popup; a second load finds it true and returns.
    auto done = std::make_shared<bool>(false);
    world.AddSceneLoadedListener([done, name](const eng::Scene&) {
        if (*done) return;
        *done = true;
        eng::GameObject* canvas = CreateCanvas("Popups", 100);
        eng::DontDestroyOnLoad(canvas);
        eng::GameObject* area = SafeArea(canvas);
        if (name == "rate") {
            RatePopup* popup = CreateRatePopup(area);
            // Fills in the texts and handlers before the panel shows, without waiting for Start,
            // which sets the same question.
            popup->ShowLikeQuestion();
            popup->showPopup();
        } else if (name == "wrong") {
            CreateSomethingWentWrong(area)->ShowWarning("Something went wrong. Please try again later!");
        } else if (name == "exit") {
            CreateExitGamePopup(area)->Show();
        } else {
            // Shown whatever the country: a picture of the notice, not a look-up.
            CreateNoticeContactAdmin(area)->bg->SetActive(true);
        }
        eng::Log::Info("PopupPanels :: showing :: " + name);
    });
    return true;
}

}  // namespace bb
