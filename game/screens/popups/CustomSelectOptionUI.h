#pragma once
// A carousel: one of several option objects shows, next and previous arrows step through
// them, wrapping around at the ends or stopping there with the arrow hidden.
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Button;
}

namespace bb {

class CustomSelectOptionUI : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> optionObjs;
    bool isCircleLoop = false;
    eng::Ref<eng::Button> btnNext;
    eng::Ref<eng::Button> btnPrevious;
    // Optional: a click on the option itself steps to the next one too.
    eng::Ref<eng::Button> btnSelection;

    std::function<void(int)> onNextAction;
    std::function<void(int)> onPreviousAction;

    int current = -1;
    int count = 0;

    void SetCurrentSelection(int index);
    int GetCurrentSelection() const { return current; }
    void ShowCurrentOption();
    void UpdateArrowButtons();
    void SelectNext();
    void SelectPrevious();

protected:
    void Start() override;
};

}  // namespace bb
