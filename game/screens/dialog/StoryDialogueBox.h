#pragma once
// The story dialogue box a stage file places among its animations ("dialogue" in a piece,
// MapData.h): a panel with the typed line, and the two singers' portraits. Each portrait shows
// the singer's face with two expressions, "smile" and "worried" (clips of its animator, the
// health-bar icon and its losing form), and a voice mark beside it that moves while its line is
// typed (ImageAnimate). The faces are taken from the battle's singers each time the box opens,
// so a singer the player picked speaks as itself.
#include <string>

#include "engine/core/Core.h"

namespace bb {

class Dialog;

class StoryDialogueBox : public eng::Component {
public:
    static constexpr const char* kSmile = "smile";
    static constexpr const char* kWorried = "worried";

    // Makes `piece` a dialogue box reading "maps/" + textId (empty: the song's own dialogue).
    static Dialog* Build(eng::GameObject* piece, const std::string& textId);

    // The singers' faces on the portraits; nothing without a battle.
    void ShowSingerFaces();

protected:
    void OnEnable() override;
};

}  // namespace bb
