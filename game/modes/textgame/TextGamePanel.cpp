/*
 * Builds the letter game's object tree in the current scene and wires it to its controller. The
 * root carries the canvas, the controller and the AnimationTool; the panel below it holds the box
 * with title, clock, slots and buttons. BuildSlots and BuildButtons fill the controller's lists in
 * index order, and Answer ties its events to the actions from the content. The panel is left
 * hidden until a game is played.
 */
#include "game/modes/textgame/TextGamePanel.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "engine/ui/input/KeyFocus.h"
#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/battle/props/OnTapSprite.h"
#include "game/modes/textgame/TextGameController.h"
#include "game/modes/textgame/TextGameData.h"
#include "game/screens/dialog/AnimationTool.h"
#include "game/screens/kit/ImageAnimate.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

// A full row is 5 * 104 + 4 * 18 = 592 wide, which fits the 680 of the box. A change of size or
// gap should keep to that.
constexpr int kButtonsPerRow = 5;
constexpr float kButtonSize = 104.f;
constexpr float kButtonGap = 18.f;
constexpr float kSlotHeight = 96.f;
const eng::Color kShade{0.f, 0.f, 0.f, 0.55f};
const eng::Color kBox{0.13f, 0.1f, 0.22f, 0.96f};
const eng::Color kCover{0.46f, 0.36f, 0.78f, 1.f};
const eng::Color kButton{0.98f, 0.55f, 0.24f, 1.f};

// Returns the image so that a caller can also switch off its raycastTarget, as the slots and
// covers do.
eng::Image* Fill(eng::GameObject* go, const eng::Color& colour) {
    auto* image = go->AddComponent<eng::Image>();
    image->setColor(colour);
    return image;
}

// The slots' row: each slot a letter picture, its cover (the first child) on top.
void BuildSlots(TextGameController& game, eng::GameObject* box) {
    eng::GameObject* row = UiHelper::Place(box, "Slots", {0.5f, 0.5f}, {0.f, 80.f}, {640.f, kSlotHeight})->gameObject();
    for (int i = 0; i < TextGamePanel::kSlots; ++i) {
        eng::GameObject* slot =
            UiHelper::Place(row, "Slot" + std::to_string(i), {0.5f, 0.5f}, {0.f, 0.f}, {60.f, kSlotHeight})->gameObject();
        // White leaves a letter picture in its own colours, since the picture is drawn later
        // through this same image.
        Fill(slot, eng::Colors::White)->raycastTarget = false;
        auto* animate = slot->AddComponent<ImageAnimate>();
        animate->timeChange = 0.35f;
        animate->autoPlay = false;
        animate->image = slot->GetComponent<eng::Image>();
        // The controller takes a slot's first child as its cover, so nothing may be added to the
        // slot before this.
        eng::GameObject* cover = UiHelper::Stretched(slot, "Cover");
        Fill(cover, kCover)->raycastTarget = false;
        UiHelper::Label(cover, "Mark", "?", 56)->bold = true;
        // Slots start hidden because a text may need fewer than all ten.
        slot->SetActive(false);
        // The order of this list is the reading order of the text.
        game.missingTextList.emplace_back(animate);
    }
}

// The letter buttons under the slots; each game places the ones it shows.
void BuildButtons(TextGameController& game, eng::GameObject* box) {
    game.buttonsPerRow = kButtonsPerRow;
    game.buttonGap = kButtonGap;
    game.buttonsCentre = {0.f, -110.f};
    for (int i = 0; i < TextGamePanel::kSlots; ++i) {
        // All buttons start on the same spot; the controller spreads out the ones a game uses.
        eng::GameObject* button = UiHelper::Place(box, "Letter" + std::to_string(i), {0.5f, 0.5f}, game.buttonsCentre,
                                                  {kButtonSize, kButtonSize})
                                      ->gameObject();
        Fill(button, kButton);
        // The label sits on the button object itself, not on a child, because the controller
        // reaches the button and its OnTapSprite through the label's object.
        auto* label = button->AddComponent<eng::Text>();
        label->setFontSize(64);
        label->bold = true;
        label->alignment = eng::TextAnchor::MiddleCenter;
        // The button's own image is left to receive the pointer.
        label->raycastTarget = false;
        button->AddComponent<OnTapSprite>();
        button->SetActive(false);
        game.textList.emplace_back(label);
    }
}

// Each end of a game runs its actions through the panel's own AnimationTool.
void Answer(eng::Event<>& event, AnimationTool* tool, const std::vector<eng::AnimationEvent>& actions) {
    if (actions.empty()) return;
    // A reference instead of a bare pointer, since the event may outlive the tool. It is asked
    // again before each action, so the remaining ones are skipped once the tool is gone.
    eng::Ref<AnimationTool> self(tool);
    // The actions are captured by copy: the content passed in may be a temporary, as in Build
    // without arguments, and is gone long before a game ends.
    event.Subscribe([self, actions] {
        for (const eng::AnimationEvent& action : actions)
            if (AnimationTool* t = self.get()) t->OnAnimationEvent(action);
    });
}

}  // namespace

// The loaded content lives just until the inner Build returns, so that one has to copy what it
// keeps.
TextGameController* TextGamePanel::Build() { return Build(TextGameData::LoadBuiltIn()); }

TextGameController* TextGamePanel::Build(const TextGameData& data) {
    eng::GameObject* root = eng::GameObject::Create("TextGameController");
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720.f, 1280.f};
    scaler->matchWidthOrHeight = 1.f;
    root->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
    auto* game = root->AddComponent<TextGameController>();
    game->dataConfig = data.lists;

    // The first child is the panel: the shade keeps the pointer off the HUD under it, and its
    // key focus keeps the keys off the screens under it while it is shown.
    eng::GameObject* panel = UiHelper::Stretched(root, "Panel");
    Fill(panel, kShade);
    panel->AddComponent<eng::KeyFocus>();
    eng::GameObject* box = UiHelper::Place(panel, "Box", {0.5f, 0.5f}, {0.f, 120.f}, {680.f, 480.f})->gameObject();
    Fill(box, kBox);
    eng::GameObject* title = UiHelper::Place(box, "Title", {0.5f, 1.f}, {-60.f, -52.f}, {520.f, 64.f})->gameObject();
    UiHelper::Label(title, "Text", "Tap the letters in order!", 36)->bold = true;
    eng::GameObject* clock = UiHelper::Place(box, "CountDown", {1.f, 1.f}, {-62.f, -52.f}, {100.f, 64.f})->gameObject();
    eng::Text* seconds = UiHelper::Label(clock, "Text", "", 44);
    seconds->bold = true;
    seconds->setColor({1.f, 0.84f, 0.3f, 1.f});
    // The clock needs its text to show the seconds, so the two are joined here before any game can
    // start.
    game->timeCountDown = clock->AddComponent<TimeCountDown>();
    game->timeCountDown->text = seconds;
    BuildSlots(*game, box);
    BuildButtons(*game, box);
    // Hidden last, once its whole content is in place; the root stays active so that the
    // controller keeps running.
    panel->SetActive(false);

    // On the root and not in the panel, so that hiding the panel does not switch off the tool that
    // answers onClose.
    auto* tool = root->AddComponent<AnimationTool>();
    Answer(game->onCompleteText, tool, data.onCompleteText);
    Answer(game->onOutOfTime, tool, data.onOutOfTime);
    Answer(game->onWrongText, tool, data.onWrongText);
    Answer(game->onTrueText, tool, data.onTrueText);
    Answer(game->onClose, tool, data.onClose);
    return game;
}

}  // namespace bb
