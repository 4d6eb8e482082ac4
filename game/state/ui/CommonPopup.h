#pragma once
// The scene's message box: a title, a message and up to four buttons, each running its own
// action. A click does not close the box by itself; the actions do that (Hide).
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace bb {

class CommonPopup : public eng::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* kResourceName = "CommonPopup";

    static inline eng::Ref<CommonPopup> ins;

    // Registers the built-in "CommonPopup" template (Create does it when nothing is registered).
    static void RegisterBuiltIn();
    // A message box from the template, on the given canvas object; null when none could be made.
    static CommonPopup* Create(eng::GameObject* canvas);

    eng::Ref<eng::GameObject> container;
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Text> messageText;
    eng::Ref<eng::Button> button1, button2, button3, button4;
    eng::Ref<eng::Text> button1Text, button2Text, button3Text, button4Text;
    Action button1Action, button2Action, button3Action, button4Action;
    // The area around the box.
    eng::Ref<eng::Button> buttonClose;
    bool closeWhenTouchOut = false;

    // Texts and flag only; the buttons keep whatever they showed.
    void Show(const std::string& title, const std::string& message, bool closeWhenTouchOut);
    void Show(const std::string& title, const std::string& message, const std::string& text1, Action action1,
              bool closeWhenTouchOut);
    void Show(const std::string& title, const std::string& message, const std::string& text1, Action action1,
              const std::string& text2, Action action2, bool closeWhenTouchOut);
    void Show(const std::string& title, const std::string& message, const std::string& text1, Action action1,
              const std::string& text2, Action action2, const std::string& text3, Action action3,
              bool closeWhenTouchOut);
    void Show(const std::string& title, const std::string& message, const std::string& text1, Action action1,
              const std::string& text2, Action action2, const std::string& text3, Action action3,
              const std::string& text4, Action action4, bool closeWhenTouchOut);
    void Hide();

protected:
    void Awake() override;
    void Start() override;

private:
    struct Slot {
        eng::Ref<eng::Button>* button;
        eng::Ref<eng::Text>* text;
        Action* action;
    };
    Slot SlotAt(int index);
    // Buttons 1..count shown with their texts and actions, the rest hidden.
    void SetButtons(int count, const std::string* texts, Action* actions);
    void ShowBox(const std::string& title, const std::string& message, bool closeWhenTouchOut);

    eng::ScopedSubscription clicks_[5];
};

}  // namespace bb
