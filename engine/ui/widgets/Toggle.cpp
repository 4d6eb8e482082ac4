/*
 * Keeps an on/off state with a graphic that shows it, and lets a group hold its toggles to one at
 * a time. Toggle::Set stores the new state first and then asks the group, which calls Set(false)
 * on the others. Those calls find a toggle still on, so they end there instead of recursing
 * further.
 */
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

namespace eng {

// ---------------------------------------------------------------- ToggleGroup

void ToggleGroup::Register(Toggle* toggle) {
    for (auto& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also clears out references whose toggle is already gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Without this, the last toggle to go off would be switched on again by Toggle::Set.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> copy = toggles_;
    for (auto& t : copy)
        if (t) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Handlers run by Set may register or remove toggles, so the loop walks a copy.
    std::vector<Ref<Toggle>> copy = toggles_;
    // `toggle` is on already, so the others may go off even where switching off is not allowed.
    for (auto& t : copy)
        if (t && t.get() != toggle) t->Set(false, notify);
}

// ---------------------------------------------------------------- Toggle

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    const bool was = isOn_;
    isOn_ = on;
    if (ToggleGroup* g = group_.get(); g && g->isActiveAndEnabled()) {
        // Switching off the last toggle of a strict group puts it back on; the state then equals
        // `was`, so no event is raised.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            // The others go off first, so their events come before this toggle's own.
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (was != isOn_ && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) g->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::Update() {
    Selectable::Update();
    // Brings the graphic back in line if it was replaced or its enabled flag was changed
    // elsewhere.
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

}  // namespace eng
