#pragma once
// The shooting list's gun picker: a "Guns" button in the list's top bar opens a panel with the
// gun shown, paging arrows, the guide line, the rewarded-ad button, a close button and the
// button that opens the weapon picker.
namespace eng {
class GameObject;
}

namespace bb {

class SelectGunController;

class GunPickerPanel {
public:
    // Built on the list's canvas; the button goes into `topBar`.
    static SelectGunController* Build(eng::GameObject& canvas, eng::GameObject& topBar);
};

}  // namespace bb
