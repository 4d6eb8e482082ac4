/*
 * Builds a message box with up to four buttons in code, registers it as a template and drives it.
 * Create makes an instance and Start connects the clicks once. Each Show with buttons passes texts
 * and actions to SetButtons, then ShowBox sets title and message and activates the container. Hide
 * only deactivates the container, so the same box can be shown again. The slots returned by SlotAt
 * link building, clicking and showing: index i means the same button, label and action throughout.
 */
#include "game/state/ui/CommonPopup.h"

#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/UI.h"
#include "game/state/scene/SceneObjectPool.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

constexpr int kButtonCount = 4;
constexpr glm::vec2 kBoxSize{760.f, 420.f};
constexpr glm::vec2 kButtonSize{160.f, 64.f};
constexpr float kButtonSpacing = 180.f;
constexpr float kButtonsY = 40.f;

constexpr auto Place = &UiHelper::Place;

// The label fills its parent and takes no raycasts, so on a button the touch is left to the
// button's own image.
eng::Text* AddLabel(eng::GameObject* parent, const char* name, int size, eng::TextAnchor alignment) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    eng::RectTransform::Of(go)->StretchToParent();
    auto* text = go->AddComponent<eng::Text>();
    text->setFontSize(size);
    text->alignment = alignment;
    text->raycastTarget = false;
    return text;
}

// Builds the tree root, container, then shade and box, and wires the parts into the CommonPopup on
// the root. The member references must be set here, since Start and Show skip the parts they find
// empty.
eng::GameObject* BuildCommonPopup(eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create(CommonPopup::kResourceName, parent);
    eng::RectTransform::Of(root)->StretchToParent();

    // Everything below hides with the box, the shade around it too, so a hidden box blocks nothing.
    eng::GameObject* container = eng::GameObject::Create("container", root);
    eng::RectTransform::Of(container)->StretchToParent();

    eng::GameObject* shade = eng::GameObject::Create("buttonClose", container);
    eng::RectTransform::Of(shade)->StretchToParent();
    shade->AddComponent<eng::Image>()->setColor({0.f, 0.f, 0.f, 0.6f});
    auto* closeButton = shade->AddComponent<eng::Button>();

    auto* box = Place(container, "box", {0.5f, 0.5f}, {0.f, 0.f}, kBoxSize);
    box->gameObject()->AddComponent<eng::Image>()->setColor({0.16f, 0.12f, 0.26f, 1.f});

    // Title and message are narrower than the box to leave a margin: 760 - 40 = 720 and 760 - 60 =
    // 700.
    auto* titleRect = Place(box->gameObject(), "title", {0.5f, 1.f}, {0.f, -45.f}, {kBoxSize.x - 40.f, 60.f});
    eng::Text* title = AddLabel(titleRect->gameObject(), "titleText", 40, eng::TextAnchor::MiddleCenter);
    title->bold = true;
    auto* messageRect = Place(box->gameObject(), "message", {0.5f, 0.5f}, {0.f, 20.f}, {kBoxSize.x - 60.f, 200.f});
    eng::Text* message = AddLabel(messageRect->gameObject(), "messageText", 28, eng::TextAnchor::MiddleCenter);

    auto* popup = root->AddComponent<CommonPopup>();
    popup->container = container;
    popup->titleText = title;
    popup->messageText = message;
    popup->buttonClose = closeButton;
    // Pointers to the popup's own members, so the loop below can fill the four separately named
    // fields by index.
    eng::Ref<eng::Button>* buttons[kButtonCount] = {&popup->button1, &popup->button2, &popup->button3,
                                                    &popup->button4};
    eng::Ref<eng::Text>* labels[kButtonCount] = {&popup->button1Text, &popup->button2Text, &popup->button3Text,
                                                 &popup->button4Text};
    static constexpr const char* kNames[kButtonCount] = {"button1", "button2", "button3", "button4"};
    for (int i = 0; i < kButtonCount; ++i) {
        // The y is 40 + 64 / 2 = 72. The x of 0 is provisional: SetButtons spreads the shown
        // buttons sideways.
        auto* rect = Place(box->gameObject(), kNames[i], {0.5f, 0.f}, {0.f, kButtonsY + kButtonSize.y / 2}, kButtonSize);
        auto* face = rect->gameObject()->AddComponent<eng::Image>();
        face->setColor({0.95f, 0.45f, 0.2f, 1.f});
        auto* button = rect->gameObject()->AddComponent<eng::Button>();
        button->targetGraphic = face;
        *buttons[i] = button;
        *labels[i] = AddLabel(rect->gameObject(), "Text", 26, eng::TextAnchor::MiddleCenter);
        // Each button starts hidden, so a Show without buttons on a new box displays none.
        rect->gameObject()->SetActive(false);
    }
    // Only the container is hidden. The root with the CommonPopup component stays active.
    container->SetActive(false);
    return root;
}

}  // namespace

void CommonPopup::RegisterBuiltIn() { ObjectTemplate::Register(kResourceName, BuildCommonPopup); }

// A template already registered under the name is used first; the built-in one is registered only
// when there is none. Returns null, after logging, when no CommonPopup comes out of it, so callers
// must check the result.
CommonPopup* CommonPopup::Create(eng::GameObject* canvas) {
    std::shared_ptr<ObjectTemplate> prefab = ObjectTemplate::Load(kResourceName);
    if (!prefab) {
        RegisterBuiltIn();
        prefab = ObjectTemplate::Load(kResourceName);
    }
    eng::GameObject* go = prefab ? prefab->Instantiate(canvas) : nullptr;
    CommonPopup* popup = go ? go->GetComponentInChildren<CommonPopup>(true) : nullptr;
    if (!popup) {
        eng::Log::Error(std::string("CommonPopup :: \"") + kResourceName + "\" made no message box");
        eng::Object::Destroy(go);
    }
    return popup;
}

// Set without a check: an earlier value of ins is replaced, and the box it named is not destroyed.
void CommonPopup::Awake() { ins = this; }

// Connects each button that exists, and the shade, a single time; later Shows change only the
// actions behind them. clicks_ holds the buttons at 0 to 3 and the shade at kButtonCount.
void CommonPopup::Start() {
    for (int i = 0; i < kButtonCount; ++i) {
        Slot slot = SlotAt(i);
        if (!*slot.button) continue;
        // The action is looked up at click time: a later Show may have replaced it.
        clicks_[i] = (*slot.button)->onClick.SubscribeScoped([this, i] {
            Action& action = *SlotAt(i).action;
            // An empty action makes the click do nothing. The box does not close by itself on a
            // button click either: the action has to call Hide.
            if (action) {
                Action run = action;  // the action may Show again and replace itself
                run();
            }
        });
    }
    if (buttonClose) {
        clicks_[kButtonCount] = buttonClose->onClick.SubscribeScoped([this] {
            // The flag is read at click time, so the latest Show decides whether a touch outside
            // closes the box.
            if (closeWhenTouchOut) Hide();
        });
    }
}

// Hands out pointers to the members, so callers can assign through them as well as read. Any index
// other than 0 to 2 gives the fourth slot, so keep it within 0 to 3.
CommonPopup::Slot CommonPopup::SlotAt(int index) {
    switch (index) {
        case 0: return {&button1, &button1Text, &button1Action};
        case 1: return {&button2, &button2Text, &button2Action};
        case 2: return {&button3, &button3Text, &button3Action};
        default: return {&button4, &button4Text, &button4Action};
    }
}

// Fills the first count slots and hides the rest. Both arrays must hold at least count entries, up
// to kButtonCount, and the actions are moved out of theirs. A hidden button keeps its former text
// and action until a later call reuses the slot.
void CommonPopup::SetButtons(int count, const std::string* texts, Action* actions) {
    for (int i = 0; i < kButtonCount; ++i) {
        Slot slot = SlotAt(i);
        const bool shown = i < count;
        if (shown) {
            *slot.action = std::move(actions[i]);
            if (*slot.text) (*slot.text)->setText(texts[i]);
        }
        // Checked only after the action and text are stored, so a missing button does not stop the
        // others from being set up.
        if (!*slot.button) continue;
        (*slot.button)->gameObject()->SetActive(shown);
        // The shown buttons sit side by side, centred under the message.
        if (shown) {
            auto* rect = eng::RectTransform::Of((*slot.button)->gameObject());
            // Offsets from the centre: two buttons land at -90 and 90, three at -180, 0 and 180,
            // four at -270, -90, 90 and 270. At 160 wide they have gaps of 20, and four span 700
            // of the box's 760.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.f) * kButtonSpacing;
            rect->setAnchoredPosition({x, rect->anchoredPosition().y});
        }
    }
}

// Shared last step of every Show. The container is activated at the end, once the texts and the
// close flag are in place.
void CommonPopup::ShowBox(const std::string& title, const std::string& message, bool closeOnTouchOut) {
    if (titleText) titleText->setText(title);
    if (messageText) messageText->setText(message);
    closeWhenTouchOut = closeOnTouchOut;
    // The keys of the box: Enter the focused button (the first until the arrows move), Escape
    // the first as well, as both closed it before it had a focus.
    if (eng::GameObject* box = container.get(); box && !box->GetComponent<eng::KeyFocus>()) {
        // Added by the first show and then kept; later shows find it and skip this block, so the
        // buttons are not added twice.
        auto* focus = box->AddComponent<eng::KeyFocus>();
        focus->AddMain(button1.get());
        focus->AddBack(button1.get());
        for (eng::Button* other : {button2.get(), button3.get(), button4.get()}) focus->Add(other);
    }
    if (container) container->SetActive(true);
}

// Leaves the buttons alone: after a two-button Show on the same box, both are still there with
// their texts and actions.
void CommonPopup::Show(const std::string& title, const std::string& message, bool closeOnTouchOut) {
    ShowBox(title, message, closeOnTouchOut);
}

// The overloads with buttons differ only in count: they gather the arguments into arrays, set the
// buttons, then show the box. The arrays can be local because SetButtons moves the actions into
// the members and hands the texts to the labels.
void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& text1,
                       Action action1, bool closeOnTouchOut) {
    std::string texts[] = {text1};
    Action actions[] = {std::move(action1)};
    SetButtons(1, texts, actions);
    ShowBox(title, message, closeOnTouchOut);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& text1,
                       Action action1, const std::string& text2, Action action2, bool closeOnTouchOut) {
    std::string texts[] = {text1, text2};
    Action actions[] = {std::move(action1), std::move(action2)};
    SetButtons(2, texts, actions);
    ShowBox(title, message, closeOnTouchOut);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& text1,
                       Action action1, const std::string& text2, Action action2, const std::string& text3,
                       Action action3, bool closeOnTouchOut) {
    std::string texts[] = {text1, text2, text3};
    Action actions[] = {std::move(action1), std::move(action2), std::move(action3)};
    SetButtons(3, texts, actions);
    ShowBox(title, message, closeOnTouchOut);
}

// Four is the limit set by kButtonCount and the four slots of SlotAt; a fifth button would need
// both extended, along with the arrays in BuildCommonPopup.
void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& text1,
                       Action action1, const std::string& text2, Action action2, const std::string& text3,
                       Action action3, const std::string& text4, Action action4, bool closeOnTouchOut) {
    std::string texts[] = {text1, text2, text3, text4};
    Action actions[] = {std::move(action1), std::move(action2), std::move(action3), std::move(action4)};
    SetButtons(4, texts, actions);
    ShowBox(title, message, closeOnTouchOut);
}

// The actions stay stored after hiding, so whatever they captured is held until another Show
// replaces them or the box is destroyed.
void CommonPopup::Hide() {
    if (container) container->SetActive(false);
}

}  // namespace bb
