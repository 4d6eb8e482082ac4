#pragma once
// What the menu screens are built from: their canvas (720 x 1280 reference, the toast holder,
// the overlay's place), a painted backdrop, titles, and buttons that click and buzz.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/image/Color.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace bb {

class MenuKit {
public:
    MenuKit() = delete;

    static const eng::Color kPlayColour;
    static const eng::Color kBackColour;
    static const eng::Color kPanelColour;
    static const eng::Color kModeColour;

    // The screen canvas with a vertical gradient backdrop from `top` to `bottom`.
    static eng::GameObject* CreateScreen(const std::string& name, const eng::Color& top, const eng::Color& bottom);
    static eng::GameObject* Place(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size);
    // A filled panel.
    static eng::GameObject* Panel(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, const eng::Color& colour);
    // Bold white text with a dark copy behind it.
    static eng::Text* Title(eng::GameObject* parent, const std::string& name, const std::string& text, int size);
    static eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& text,
                                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const eng::Color& colour,
                                   int fontSize, std::function<void()> onClick);
    // A round disc with the initials of a name: the icon of a song, a mode or a singer.
    static eng::GameObject* InitialsIcon(eng::GameObject* parent, const std::string& name, const std::string& text,
                                         glm::vec2 anchor, glm::vec2 position, float size, const eng::Color& colour);
    // A padlock: the lock sign of weeks and modes.
    static eng::GameObject* LockIcon(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                     glm::vec2 position, float height);
};

}  // namespace bb
