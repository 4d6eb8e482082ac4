#pragma once
// Plays the click sound of its button; the type's name is the clip's name.
#include "engine/core/Core.h"
#include "engine/ui/widgets/Selectable.h"

namespace bb {

enum class ButtonSoundType : int {
    se_bt = 0,
    se_bt_ok = 1,
    se_bt_cancel = 2,
};

const char* ClipName(ButtonSoundType type);

class ButtonSound : public eng::Component {
public:
    ButtonSoundType buttonType = ButtonSoundType::se_bt;
    // The button on the same object unless set.
    eng::Ref<eng::Button> button;

protected:
    void Start() override;

private:
    eng::ScopedSubscription click_;
};

}  // namespace bb
