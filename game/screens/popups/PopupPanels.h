#pragma once
// The popups' panels as the screens place them, built in code: the rating prompt, the warning,
// the quit question and the country notice, on a canvas of the reference size that keeps to
// the safe area. A screen builds the ones it uses onto its own canvas.
#include <string>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace bb {

class CustomSelectOptionUI;
class ExitGamePopup;
class NoticeContactAdmin;
class RatePopup;
class SomethingWentWrong;

class PopupPanels {
public:
    PopupPanels() = delete;

    // A screen canvas scaled from 640 x 1137.78 by the screen's shape, with a "SafeArea" child
    // kept on the safe area: build the panels into SafeArea().
    static eng::GameObject* CreateCanvas(const std::string& name, int sortingOrder);
    static eng::GameObject* SafeArea(eng::GameObject* canvas);

    // Hidden until asked for (the rating prompt waits below the screen).
    static RatePopup* CreateRatePopup(eng::GameObject* parent);
    static SomethingWentWrong* CreateSomethingWentWrong(eng::GameObject* parent);
    // Listens for the back key from the frame it is built.
    static ExitGamePopup* CreateExitGamePopup(eng::GameObject* parent);
    static NoticeContactAdmin* CreateNoticeContactAdmin(eng::GameObject* parent);
    // A carousel of labelled options with arrows on either side.
    static CustomSelectOptionUI* CreateCarousel(eng::GameObject* parent, const std::vector<std::string>& options,
                                                bool isCircleLoop);

    // The names ShowOnFirstScene takes: "rate", "wrong", "exit", "notice".
    static const std::vector<std::string>& PreviewNames();
    // Builds the named popup, shown, over the first scene the world loads, on a canvas that
    // stays across loads (tests and screenshots; the program's --popup). False for an unknown name.
    static bool ShowOnFirstScene(eng::World& world, const std::string& name);
};

}  // namespace bb
