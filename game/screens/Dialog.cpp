#include "game/screens/Dialog.h"

namespace bb {

// Until the box types its lines, it closes at once so that callers go on.
void Dialog::Load(const std::string&, std::function<void()> end) {
    onEnd = std::move(end);
    Close();
}
void Dialog::Load() { Load(dialogTextId, nullptr); }
void Dialog::Skip() { Close(); }
void Dialog::OnSkip() { Skip(); }
void Dialog::Close() {
    gameObject()->SetActive(false);
    if (std::function<void()> end = std::move(onEnd)) {
        onEnd = nullptr;
        end();
    }
}
std::vector<std::string> Dialog::ParseLines(const std::string&) { return {}; }
void Dialog::OnDisable() { Close(); }
void Dialog::OnDestroy() { Close(); }

}  // namespace bb
