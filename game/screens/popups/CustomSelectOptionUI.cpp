/*
 * Shows one option object out of a list and steps through them with buttons. The step methods
 * update the arrows and options first and call their callback last, so a callback sees the new
 * state; SetCurrentSelection calls no callback.
 */
#include "game/screens/popups/CustomSelectOptionUI.h"

#include "engine/ui/widgets/Selectable.h"

namespace bb {

void CustomSelectOptionUI::Start() {
    // The range is taken from the list here, so options added afterwards stay out of reach of the
    // selection.
    count = static_cast<int>(optionObjs.size());
    // The arrows answer to this carousel only.
    if (btnNext) {
        btnNext->onClick.Clear();
        btnNext->onClick.Subscribe([this] { SelectNext(); });
    }
    if (btnPrevious) {
        btnPrevious->onClick.Clear();
        btnPrevious->onClick.Subscribe([this] { SelectPrevious(); });
    }
    if (btnSelection) {
        btnSelection->onClick.Clear();
        btnSelection->onClick.Subscribe([this] { SelectNext(); });
    }
    SetCurrentSelection(0);
}

void CustomSelectOptionUI::SetCurrentSelection(int index) {
    // An index out of range or already current is ignored, so nothing is redrawn for it.
    if (index < 0 || index >= count || index == current) return;
    current = index;
    ShowCurrentOption();
    UpdateArrowButtons();
}

void CustomSelectOptionUI::ShowCurrentOption() {
    for (int i = 0; i < static_cast<int>(optionObjs.size()); ++i)
        if (auto& option = optionObjs[static_cast<std::size_t>(i)]) option->SetActive(i == current);
}

void CustomSelectOptionUI::UpdateArrowButtons() {
    // In loop mode there is no end to mark, so the arrows keep whatever state they have.
    if (isCircleLoop) return;
    if (btnNext) btnNext->gameObject()->SetActive(current < count - 1);
    if (btnPrevious) btnPrevious->gameObject()->SetActive(current > 0);
}

void CustomSelectOptionUI::SelectNext() {
    if (count <= 0) return;
    if (!isCircleLoop && current >= count - 1) return;
    // With 3 options, stepping on from 2 wraps to 0; without looping the check above has already
    // returned.
    current = current + 1 >= count ? 0 : current + 1;
    UpdateArrowButtons();
    ShowCurrentOption();
    if (onNextAction) onNextAction(current);
}

void CustomSelectOptionUI::SelectPrevious() {
    if (count <= 0) return;
    if (!isCircleLoop && current <= 0) return;
    current = current - 1 < 0 ? count - 1 : current - 1;
    UpdateArrowButtons();
    ShowCurrentOption();
    if (onPreviousAction) onPreviousAction(current);
}

}  // namespace bb
