#pragma once
// The dialogue box of the story scenes: loads a dialogue text, shows it a line at a time with
// the speaker's portrait, types the words out with a voice blip, advances on a tap (or by
// itself), and calls back whoever opened it when it closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace eng {
class Text;
class AudioClip;
}  // namespace eng

namespace bb {

class Dialog : public eng::Component {
public:
    eng::Ref<eng::GameObject> opPlayer, myPlayer;  // portraits
    bool isUseCustomCharacter = false;
    std::vector<eng::Ref<eng::GameObject>> listCustomPlayer;
    eng::Ref<eng::Text> dialogText;
    std::string dialogTextId;       // when set, the dialogue is the resource "maps/" + it
    std::string dialogTextAsset;    // used when no resource is found
    bool isRandomText = false;
    std::shared_ptr<eng::AudioClip> opPlayerSound, myPlayerSound;
    bool isOpPlayerSoundLoop = true;
    bool autoRun = false;

    std::vector<std::string> lines;
    int lineIndex = -1;
    std::function<void()> onEnd;

    // Loads the dialogue ("maps/" + dialogTextId when set, else `path`) and shows the box;
    // `end` runs once when it closes.
    void Load(const std::string& path, std::function<void()> end);
    void Load();
    // Shows the next line, or completes the one being typed, or closes after the last.
    void Skip();
    void OnSkip();
    // Hides the box and runs the end action once.
    void Close();

    // The dialogue text of a resource in either format, as lines.
    static std::vector<std::string> ParseLines(const std::string& text);

protected:
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace bb
