#pragma once
// An on/off switch that flips on click, and the group that keeps at most one of its toggles on.
#include <vector>

#include "engine/ui/widgets/Selectable.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
public:
    // Off: one toggle is always on once any was, and clicking it again keeps it on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Event<bool> onValueChanged;
    // Shown while on (enabled while on, disabled while off).
    Ref<Graphic> graphic;

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDestroy() override;
    void Update() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace eng
