#pragma once
// The quit question of the back key (Escape): yes quits the app, no closes the question. The
// home screen carries it; its Update is what listens for the key.
#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Button;
}

namespace bb {

class ExitGamePopup : public eng::Component {
public:
    eng::Ref<eng::Button> btnYes;
    eng::Ref<eng::Button> btnNo;
    eng::Ref<eng::GameObject> gShow;

    void Show();
    void Hide();

protected:
    void Awake() override;
    void Update() override;

private:
    eng::ScopedSubscription yes_, no_;
};

}  // namespace bb
