#pragma once
// The dialogue box of the story scenes: loads a dialogue text, shows it a line at a time with
// the speaker's portrait, types the words out with a voice blip, advances on a tap (or by
// itself), and calls back whoever opened it when it closes.
//
// Dialogue texts are text resources: a built-in registered with RegisterText, else a file under
// the content root ("maps/<id>.json" or ".txt"). Two forms:
//   line form  one line per line feed: ":speaker:text" or ":speaker:text:expression" (the first
//              character is dropped whatever it is; the text cannot hold a colon); lines of
//              fewer than 4 characters are skipped
//   JSON form  {"dialogue": [{"portrait": "pl", "text": "...", "expression": "..."}, ...]},
//              each entry becoming one line of the line form
// A "\r" ending a line is dropped when the box loads it, so files saved with CRLF keep their
// expressions. The speaker "pl" is the player's side, any other the opponent's (or, with custom characters,
// the name of the portrait object to show).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/widgets/UITweens.h"
#include "engine/ui/input/EventSystem.h"

namespace eng {
class Text;
class AudioClip;
}  // namespace eng

namespace bb {

class Dialog : public eng::Component, public eng::IPointerClickHandler {
public:
    static constexpr float kSecondsPerCharacter = 0.05f;
    static constexpr double kAutoRunDelay = 1.0;
    static constexpr const char* kDefaultVoiceClip = "Audio/pixelText";
    static constexpr const char* kClickSound = "clickText";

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
    // Raised once each time a loaded box closes, after its end action: a parent that opens the
    // box again and again listens here rather than handing it a new action (made in play) each time.
    eng::Event<> onClosed;

    // Loads the dialogue ("maps/" + dialogTextId when set, else `path`) and shows the box from
    // its first line; `end` runs once when it closes.
    void Load(const std::string& path, std::function<void()> end);
    void Load();
    // Reads and parses the dialogue text resource `resource` (what Load reads: "maps/" + the
    // text id) while the scene loads, and makes room in the box for its lines: loading it in
    // play then reads no file and allocates nothing. A missing text is left for Load to report.
    void Prepare(const std::string& resource);
    // Shows the next line, or completes the one being typed, or closes after the last.
    void Skip();
    void OnSkip();
    // Hides the box and runs the end action once.
    void Close();

    // A line is being typed out.
    bool IsTyping() const { return typing_.IsActive(); }

    // The dialogue text of a resource in either format, as lines.
    static std::vector<std::string> ParseLines(const std::string& text);
    // The same written over `lines`, their storage kept.
    static void ParseLines(const std::string& text, std::vector<std::string>& lines);

    // One line of the line form taken apart; `hasText` is false when there is no text piece.
    struct LineParts {
        std::string speaker, text, expression;
        bool hasText = false;
    };
    static LineParts SplitLine(const std::string& line);
    // The same written over `parts`, its strings' storage kept.
    static void SplitLine(const std::string& line, LineParts& parts);

    // Dialogue texts made in code, found before files under the same path.
    static void RegisterText(const std::string& path, std::string text);
    // The text resource at `path`: the built-in one, else the file; nullopt when neither.
    static std::optional<std::string> FindText(const std::string& path);

    // A tap released on the box.
    void OnPointerClick(eng::PointerEventData& e) override;

protected:
    // The default voice and the click are looked up as the box is made, not on its first line.
    void Awake() override;
    // Enter, Space or a lane key does what a tap on the box does.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowLine(const LineParts& parts);
    // The end of typing: the voice stops and, with autoRun, the next line follows.
    void LineTyped();
    void StopTypingAndVoice();
    std::shared_ptr<eng::AudioClip> VoiceClip(bool isPlayer);
    // The voice of a line being typed: `clip` every so often until the typing ends.
    void StartVoice(std::shared_ptr<eng::AudioClip> clip);
    void UpdateVoice();
    eng::Routine AutoRunAfterDelay();

    // The resource Load reads for `path`, written into kept storage.
    const std::string& ResourceFor(const std::string& path);
    // The text's lines, "\r" ends dropped, written over `out`.
    static void ReadLines(const std::string& text, std::vector<std::string>& out);
    // `count` lines in `lines`; the strings cut off wait, with their storage, for a longer text.
    void ResizeLines(std::size_t count);

    struct PreparedText {
        std::string resource;
        std::vector<std::string> lines;
    };
    std::vector<PreparedText> prepared_;
    std::vector<std::string> spareLines_;
    std::string resource_;
    bool closePending_ = false;  // loaded and not closed yet: onClosed is owed

    eng::Tween typing_;
    eng::TextTyping typed_;  // kept from line to line: a new line reuses its buffers
    LineParts lineParts_;    // the shown line taken apart, its storage kept the same way
    eng::RoutineHandle autoRun_;
    std::shared_ptr<eng::AudioClip> voiceClip_;  // null when no voice plays
    double voiceGap_ = 0.0, voiceAt_ = 0.0;      // seconds between plays; the game time of the next
    static constexpr double kVoiceTimeEpsilon = 1e-6;
    std::shared_ptr<eng::AudioClip> defaultVoice_;
    std::shared_ptr<eng::AudioClip> clickClip_;
    bool defaultVoiceLooked_ = false;
    // The frame the box was loaded in: the key that opened it does not also advance it.
    long long loadedFrame_ = -1;
};

// The type under which RegisterText keeps its texts with the built-in resources.
struct DialogueText {
    std::string text;
};

}  // namespace bb
