/*
 * Sets the warning text before switching the panel's object on, and closes by switching it off.
 */
#include "game/screens/popups/SomethingWentWrong.h"

#include "engine/ui/text/Text.h"

namespace bb {

void SomethingWentWrong::ShowWarning(const std::string& text) {
    if (txtContent) txtContent->setText(text);
    gameObject()->SetActive(true);
}

void SomethingWentWrong::Hide() { gameObject()->SetActive(false); }

}  // namespace bb
