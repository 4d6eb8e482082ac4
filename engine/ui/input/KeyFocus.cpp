#include "engine/ui/input/KeyFocus.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>

#include "engine/core/time/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Selectable.h"

namespace eng {
namespace {

// The shown panels, the last shown last, each with its world's id; a panel hidden or destroyed
// leaves. Entries of another world (one torn down without its panels leaving) are never read
// through: the id alone tells them apart.
struct ShownPanel {
    KeyFocus* focus;
    std::uint64_t world;
};
std::vector<ShownPanel>& Shown() {
    static std::vector<ShownPanel> shown;
    return shown;
}

// The current world's shown panels: the others' are dropped.
std::vector<ShownPanel>& ShownHere() {
    std::vector<ShownPanel>& shown = Shown();
    const std::uint64_t here = World::Current().id();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [here](const ShownPanel& p) { return p.world != here; }),
                shown.end());
    return shown;
}

// The frame a panel last answered a key, and in which world (by its id: a later world may
// take the same memory).
struct Answered {
    std::uint64_t world = 0;
    long long frame = -1;
};
Answered& LastAnswer() {
    static Answered answer;
    return answer;
}

constexpr float kRim = 6.f;
const Color kRimColour{1.f, 0.86f, 0.2f, 1.f};

// One bar of the rim, just outside the button's edge.
void Bar(GameObject* mark, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
         glm::vec2 offsetMax) {
    GameObject* bar = GameObject::Create(name, mark);
    auto* rect = RectTransform::Of(bar);
    rect->setAnchorMin(anchorMin);
    rect->setAnchorMax(anchorMax);
    rect->setOffsetMin(offsetMin);
    rect->setOffsetMax(offsetMax);
    auto* image = bar->AddComponent<Image>();
    image->setColor(kRimColour);
    image->raycastTarget = false;
}

}  // namespace

GameObject* KeyFocus::MakeMark(GameObject* target) {
    GameObject* mark = GameObject::Create("FocusMark", target);
    RectTransform::Of(mark)->StretchToParent();
    Bar(mark, "Top", {0.f, 1.f}, {1.f, 1.f}, {-kRim, 0.f}, {kRim, kRim});
    Bar(mark, "Bottom", {0.f, 0.f}, {1.f, 0.f}, {-kRim, -kRim}, {kRim, 0.f});
    Bar(mark, "Left", {0.f, 0.f}, {0.f, 1.f}, {-kRim, 0.f}, {0.f, 0.f});
    Bar(mark, "Right", {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {kRim, 0.f});
    mark->SetActive(false);
    return mark;
}

namespace {

bool Usable(const Ref<Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

bool EnterDown() {
    return Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER) || Input::GetKeyDown(SDLK_SPACE);
}

}  // namespace

KeyFocus::~KeyFocus() { Leave(); }

int KeyFocus::Insert(Button* button) {
    if (!button) return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].button.get() == button) return static_cast<int>(i);
    entries_.push_back({button, MakeMark(button->gameObject())});
    return static_cast<int>(entries_.size()) - 1;
}

void KeyFocus::Add(Button* button) { Insert(button); }

void KeyFocus::AddMain(Button* button) {
    if (const int i = Insert(button); i >= 0) entries_[static_cast<std::size_t>(i)].main = true;
}

void KeyFocus::AddBack(Button* button) {
    if (const int i = Insert(button); i >= 0) entries_[static_cast<std::size_t>(i)].back = true;
}

int KeyFocus::FirstShown(bool main, bool back) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if ((main && !e.main) || (back && !e.back)) continue;
        if (Usable(e.button)) return static_cast<int>(i);
    }
    return -1;
}

int KeyFocus::Current() const {
    // A button the player chose that has since gone gives the focus back to the main one.
    if (chosen_ >= 0 && Usable(entries_[static_cast<std::size_t>(chosen_)].button)) return chosen_;
    return FirstShown(true, false);
}

Button* KeyFocus::focused() const {
    const int i = Current();
    return i < 0 ? nullptr : entries_[static_cast<std::size_t>(i)].button.get();
}

GameObject* KeyFocus::focusMark(const Button* button) const {
    for (const Entry& e : entries_)
        if (e.button.get() == button) return e.mark.get();
    return nullptr;
}

KeyFocus* KeyFocus::Top() {
    const std::vector<ShownPanel>& shown = ShownHere();
    return shown.empty() ? nullptr : shown.back().focus;
}

bool KeyFocus::KeysTaken() {
    const Answered& last = LastAnswer();
    return !ShownHere().empty() || (last.world == World::Current().id() && last.frame == Time::frameCount());
}

void KeyFocus::OnEnable() {
    Leave();
    if (!screenKeys_) ShownHere().push_back({this, World::Current().id()});
    // The key that opened the panel is not one of its own.
    shownFrame_ = Time::frameCount();
    chosen_ = -1;
    ShowMark();
}

void KeyFocus::OnDisable() { Leave(); }

void KeyFocus::UseAsScreenKeys() {
    screenKeys_ = true;
    Leave();  // made on a shown screen, it was taken for a panel
}

void KeyFocus::Leave() {
    std::vector<ShownPanel>& shown = Shown();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [this](const ShownPanel& p) { return p.focus == this; }),
                shown.end());
}

void KeyFocus::Move(int step) {
    const int count = static_cast<int>(entries_.size());
    int at = Current();
    if (at < 0) at = step > 0 ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        at = ((at + step) % count + count) % count;
        if (Usable(entries_[static_cast<std::size_t>(at)].button)) {
            chosen_ = at;
            return;
        }
    }
}

void KeyFocus::Press(int index) {
    if (index < 0) return;
    LastAnswer() = {World::Current().id(), Time::frameCount()};
    // The handler may hide or destroy this panel: nothing of it is read after.
    Ref<Button> button = entries_[static_cast<std::size_t>(index)].button;
    if (Button* b = button.get()) b->onClick.Invoke();
}

void KeyFocus::ShowMark() {
    const int now = Current();
    if (now == marked_) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (GameObject* mark = entries_[i].mark.get(); mark && mark->activeSelf() != (static_cast<int>(i) == now))
            mark->SetActive(static_cast<int>(i) == now);
    marked_ = now;
}

void KeyFocus::Update() {
    // One answer a frame: a panel that closed on this key leaves it to nobody under it.
    const Answered& last = LastAnswer();
    const bool answered = last.world == World::Current().id() && last.frame == Time::frameCount();
    const bool answers = screenKeys_ ? !KeysTaken() : Top() == this && !answered;
    if (!answers || entries_.empty() || Time::frameCount() == shownFrame_) {
        ShowMark();
        return;
    }
    const bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    if (!screenKeys_ && Input::backPressed()) {
        Press(FirstShown(false, true));
        return;
    }
    if (EnterDown()) {
        Press(Current());
        return;
    }
    if (Input::GetKeyDown(SDLK_TAB))
        Move(shift ? -1 : 1);
    else if (Input::GetKeyDown(SDLK_DOWN) || Input::GetKeyDown(SDLK_RIGHT))
        Move(1);
    else if (Input::GetKeyDown(SDLK_UP) || Input::GetKeyDown(SDLK_LEFT))
        Move(-1);
    ShowMark();
}

}  // namespace eng
