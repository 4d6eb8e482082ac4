#pragma once
// The letter game, opened over the battle stage by a story cut-scene (AnimationTool). A word or
// phrase drawn from weighted lists shows as covered slots and its letters, shuffled, as buttons;
// against a count-down on the real-time clock the player taps (or types) the letters in the
// text's order. A right letter uncovers the next slot, a wrong one or the end of the time ends
// the game, the last letter completes it.
//
// The object stays awake (it reads the keys); its first child is the panel that shows and hides.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "engine/core/base/Random.h"
#include "engine/render/sprites/Sprite.h"
#include "game/battle/props/OnTapSprite.h"
#include "game/modes/textgame/TextGameTextList.h"

namespace eng {
class Text;
}

namespace bb {

class ImageAnimate;
class TimeCountDown;

class TextGameController : public eng::Component, public OnTapSpriteReceiver {
public:
    static constexpr const char* kFallbackText = "HAHA";
    static constexpr int kFallbackSeconds = 12;
    static constexpr const char* kRightSound = "clickText";

    static inline eng::Ref<TextGameController> ins;

    std::vector<TextGameTextList> dataConfig;
    eng::Ref<TimeCountDown> timeCountDown;
    // Letter pictures, each named after the letter it shows (TextGameLetters); when empty, the
    // drawn set is taken as a game opens, so a story battle that never plays one never draws it.
    std::vector<std::shared_ptr<eng::Sprite>> missingAlphaBet;
    // The slots, in reading order; each slot's first child is its cover.
    std::vector<eng::Ref<ImageAnimate>> missingTextList;
    // The letter buttons' labels; each label's object is its button and carries its OnTapSprite.
    std::vector<eng::Ref<eng::Text>> textList;
    eng::Event<> onCompleteText, onOutOfTime, onWrongText, onTrueText, onClose;
    eng::Random* random = nullptr;  // null: the process's own
    // Where a game's buttons go: rows of up to buttonsPerRow, each row centred, the rows
    // together centred on buttonsCentre of their parent.
    int buttonsPerRow = 5;
    float buttonGap = 18.f;
    glm::vec2 buttonsCentre{0.f, 0.f};

    struct Choice {
        std::string text;
        int seconds = 0;
    };
    // Draws a text of the lists whose time fits the budget, by their weights; "HAHA" with 12 s
    // when none is drawn.
    static Choice RandomText(const std::vector<TextGameTextList>& lists, float budget, eng::Random& random);
    // The same over dataConfig; the count-down of the next game becomes the drawn list's.
    std::string RandomText(float budget);

    // Starts a game with that time budget. A game already open goes on.
    void Play(float seconds);
    // Hides the panel; raises onClose when a game was open.
    void Close();
    // A letter button pressed, or its key typed.
    void OnTapSpriteDown(OnTapSprite* sprite) override;

    bool isPlaying() const { return playing_; }
    // A letter game is open in the scene.
    static bool IsOpen() { return ins && ins->playing_; }
    const std::string& currentText() const { return currentText_; }
    // The letters to find, in order: the text without its blanks, cut to the slots.
    const std::string& letters() const { return letters_; }
    int progressIndex() const { return progressIndex_; }
    int countdownSeconds() const { return countdownSeconds_; }
    // The button showing `letter` that a key press would take, null for none.
    OnTapSprite* ButtonFor(char letter) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::GameObject* Panel() const;
    eng::Random& Rng() const { return random ? *random : eng::Random::Default(); }
    void OutOfTime();
    // The shown slots side by side, centred on their row.
    void LayOutSlots();
    void LayOutButtons();
    // The letter whose key went down this frame among the shown buttons, 0 for none.
    char TypedLetter() const;

    int progressIndex_ = 0;
    int countdownSeconds_ = 0;
    std::string currentText_ = "TEST";
    std::string letters_;
    std::vector<float> slotHeights_;
    bool playing_ = false;
    long long openedFrame_ = -1;
};

}  // namespace bb
