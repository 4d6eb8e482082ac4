/*
 * Runs a spelling game: a text that fits the time budget is drawn by weight, its letters appear in
 * order as picture slots and shuffled on buttons, and the player picks them in order before the
 * count-down ends. Taps and typed keys both go through OnTapSpriteDown, which moves the progress
 * index on. A wrong letter, the last right one or the end of time leads to Close, which stops the
 * clock and hides the panel. Listeners may destroy the controller, so a checked reference is
 * tested after such events before members are used again.
 */
#include "game/modes/textgame/TextGameController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/time/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/modes/textgame/TextGameLetters.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/kit/ImageAnimate.h"

namespace bb {

namespace {

constexpr float kSlotGap = 8.f;

// isspace is undefined for negative values, which a plain char can hold for bytes above 127, hence
// the cast.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// The key that types a letter; 0 for one without a key of its own.
eng::Key KeyOf(char letter) {
    // SDL's letter keys have the codes of the lowercase characters, so 'C' gives SDLK_a + 2, which
    // is SDLK_c.
    if (letter >= 'A' && letter <= 'Z') return SDLK_a + (letter - 'A');
    if (letter >= '0' && letter <= '9') return SDLK_0 + (letter - '0');
    if (letter == '?') return SDLK_QUESTION;
    return 0;
}

bool KeyTyped(char letter) {
    if (const eng::Key key = KeyOf(letter); key && eng::Input::GetKeyDown(key)) return true;
    // "?" is Shift and the slash key on most keyboards.
    const bool shift = eng::Input::GetKey(SDLK_LSHIFT) || eng::Input::GetKey(SDLK_RSHIFT);
    return letter == '?' && shift && eng::Input::GetKeyDown(SDLK_SLASH);
}

}  // namespace

// ---------------------------------------------------------------- choosing the text

TextGameController::Choice TextGameController::RandomText(const std::vector<TextGameTextList>& lists, float budget,
                                                          eng::Random& random) {
    auto fits = [budget](const TextGameTextList& l) { return l.time <= budget; };
    auto weight = [](const TextGameTextList& l) { return std::max(0.f, l.percent); };
    float sum = 0.f;
    for (const TextGameTextList& l : lists)
        if (fits(l)) sum += weight(l);
    // The roll is walked down through the fitting lists: with weights 2 and 3 and r = 2.5, the
    // first list takes off 2 and the second is chosen because 0.5 < 3.
    float r = random.Range(0.f, sum);
    const TextGameTextList* chosen = nullptr;
    for (const TextGameTextList& l : lists) {
        if (!fits(l)) continue;
        // The strict comparison keeps a list of weight 0 from being chosen, since r does not drop
        // below 0.
        if (r < weight(l)) {
            chosen = &l;
            break;
        }
        r -= weight(l);
    }
    // Nothing is chosen when no list fits the budget, when the weights add up to 0, or when r
    // equals the whole sum.
    if (!chosen || chosen->listText.empty()) return {kFallbackText, kFallbackSeconds};
    const std::size_t at = random.Pick(chosen->listText).value_or(0);
    // The fraction is dropped for the count-down: 7.9 seconds become 7.
    return {chosen->listText[at], static_cast<int>(std::trunc(chosen->time))};
}

// Besides returning the text it stores the seconds for the count-down, so it has to run before the
// clock is started.
std::string TextGameController::RandomText(float budget) {
    Choice choice = RandomText(dataConfig, budget, Rng());
    countdownSeconds_ = choice.seconds;
    return std::move(choice.text);
}

// ---------------------------------------------------------------- a game

void TextGameController::Awake() { ins = this; }

void TextGameController::OnDestroy() {
    // Another instance may have registered itself since; its pointer must stay.
    if (ins.get() == this) ins = nullptr;
}

// The panel is found by position: whichever child comes first is the one opened and closed with
// the game.
eng::GameObject* TextGameController::Panel() const {
    const auto& children = transform().children();
    return children.empty() ? nullptr : children.front()->gameObject();
}

void TextGameController::Play(float seconds) {
    if (playing_) {
        eng::Log::Warning("TextGameController :: a game is open, the new one waits its turn :: " +
                          std::to_string(seconds));
        return;
    }
    currentText_ = RandomText(seconds);
    if (eng::GameObject* panel = Panel()) panel->SetActive(true);
    progressIndex_ = 0;
    playing_ = true;
    openedFrame_ = eng::Time::frameCount();
    // The count-down holds its callback beyond this call, so it gets a reference it can test
    // instead of a bare pointer.
    eng::Ref<TextGameController> self(this);
    if (timeCountDown)
        timeCountDown->StartRun(
            countdownSeconds_,
            [self](bool) {
                if (self) self->OutOfTime();
            },
            [](int) {});

    letters_.clear();
    for (char c : currentText_)
        if (!IsBlank(c)) letters_.push_back(c);
    // Letters without a slot are dropped, which keeps the progress index valid for missingTextList
    // as well.
    if (letters_.size() > missingTextList.size()) letters_.resize(missingTextList.size());
    eng::Log::Info("TextGameController :: play :: " + currentText_ + " :: " + std::to_string(countdownSeconds_));

    for (const eng::Ref<ImageAnimate>& slot : missingTextList) {
        if (!slot) continue;
        slot->gameObject()->SetActive(false);
        // This child is switched off when the slot's letter is found, so each new game has to
        // switch it on again.
        const auto& children = slot->transform().children();
        if (!children.empty()) children.front()->gameObject()->SetActive(true);
    }
    for (const eng::Ref<eng::Text>& button : textList)
        if (button) button->gameObject()->SetActive(false);

    if (missingAlphaBet.empty()) missingAlphaBet = TextGameLetters::Alphabet();
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        ImageAnimate* slot = missingTextList[i].get();
        if (!slot) continue;
        slot->gameObject()->SetActive(true);
        slot->spriteList = TextGameLetters::SpritesFor(missingAlphaBet, letters_[i]);
        if (slot->spriteList.empty()) {
            eng::Log::Warning(std::string("TextGameController :: no picture for the letter ") + letters_[i]);
        } else {
            const eng::Sprite& first = *slot->spriteList.front();
            auto* rect = eng::RectTransform::Of(slot->gameObject());
            // The height the slot was built with: a long text of the last game may have shrunk it.
            if (slotHeights_.size() <= i) slotHeights_.resize(i + 1, 0.f);
            if (slotHeights_[i] <= 0.f) slotHeights_[i] = rect->sizeDelta().y;
            const float height = slotHeights_[i];
            // The width follows the picture's proportions: a 50 by 100 sprite at height 80 becomes
            // 40 wide. A picture of height 0 would divide by zero, so the slot keeps its size.
            if (first.rect.height > 0)
                rect->setSizeDelta({static_cast<float>(first.rect.width) * height / static_cast<float>(first.rect.height),
                                    height});
            slot->UpdateSprite(0);
            slot->Play();
        }
        if (i < textList.size() && textList[i]) textList[i]->gameObject()->SetActive(true);
    }
    // Both layouts come after the loop: the slot row is measured from the active slots and the
    // widths just set.
    LayOutSlots();
    LayOutButtons();

    // Letters are drawn at random from a shrinking copy, so repeated letters get as many buttons
    // as they have places in the text, while letters_ keeps the order to be spelled.
    std::string pool = letters_;
    for (std::size_t i = 0; !pool.empty(); ++i) {
        const auto at = static_cast<std::size_t>(Rng().Range(0, static_cast<int>(pool.size())));
        const char letter = pool[at];
        pool.erase(at, 1);
        if (i >= textList.size() || !textList[i]) continue;
        textList[i]->setText(std::string(1, letter));
        if (auto* sprite = textList[i]->GetComponent<OnTapSprite>()) sprite->messageObject = gameObject();
    }
}

void TextGameController::LayOutSlots() {
    std::vector<eng::RectTransform*> shown;
    float total = 0.f;
    for (const eng::Ref<ImageAnimate>& slot : missingTextList) {
        if (!slot || !slot->gameObject()->activeSelf()) continue;
        shown.push_back(eng::RectTransform::Of(slot->gameObject()));
        total += shown.back()->sizeDelta().x;
    }
    if (shown.empty()) return;
    total += kSlotGap * static_cast<float>(shown.size() - 1);
    // A long text shrinks its slots to the row rather than running off the panel.
    const eng::Transform* row = shown.front()->transform().parent();
    const auto* rowRect = row ? row->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
    // Without a parent rectangle the room equals the total, so the scale stays 1.
    const float room = rowRect ? rowRect->rect().width : total;
    const float scale = total > room && total > 0.f ? room / total : 1.f;
    // Starts at the left edge of a row centred on 0. Two slots 100 wide with a gap of 8 total 208;
    // in a room of 104 the scale is 0.5, x starts at -52, and the slots, now 50 wide, are centred
    // at -27 and 27.
    float x = -total * scale * 0.5f;
    for (eng::RectTransform* rect : shown) {
        const glm::vec2 size = rect->sizeDelta() * scale;
        rect->setSizeDelta(size);
        rect->setAnchoredPosition({x + size.x * 0.5f, rect->anchoredPosition().y});
        x += size.x + kSlotGap * scale;
    }
}

void TextGameController::LayOutButtons() {
    const int count = static_cast<int>(std::min(letters_.size(), textList.size()));
    if (count == 0) return;
    const int perRow = std::max(1, buttonsPerRow);
    // Rounds up: 7 buttons at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        if (!textList[static_cast<std::size_t>(i)]) continue;
        auto* rect = eng::RectTransform::Of(textList[static_cast<std::size_t>(i)]->gameObject());
        const glm::vec2 step = rect->sizeDelta() + glm::vec2(buttonGap);
        const int row = i / perRow;
        // The last row may be shorter and is centred by its own count: of 7 buttons at 3 per row,
        // the last stands alone at offset 0, while a full row uses -1, 0 and 1 steps.
        const int inRow = std::min(perRow, count - row * perRow);
        const float x = (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) * 0.5f) * step.x;
        const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * step.y;
        rect->setAnchoredPosition(buttonsCentre + glm::vec2(x, y));
    }
}

// Buttons are compared by their text, not by identity, so with a repeated letter either of its
// buttons is right. Taps from objects outside textList, or on hidden buttons, are ignored and do
// not count as mistakes.
void TextGameController::OnTapSpriteDown(OnTapSprite* sprite) {
    if (!playing_ || !sprite || progressIndex_ >= static_cast<int>(letters_.size())) return;
    eng::Text* button = sprite->GetComponent<eng::Text>();
    const bool ours = std::any_of(textList.begin(), textList.end(),
                                  [button](const eng::Ref<eng::Text>& t) { return t.get() == button; });
    // A null button is tested by itself because it would match an empty entry of textList.
    if (!button || !ours || !Shown(button)) return;
    const char expected = letters_[static_cast<std::size_t>(progressIndex_)];
    eng::Log::Info(std::string(1, expected) + " == " + button->text());
    eng::Ref<TextGameController> self(this);
    if (button->text() != std::string(1, expected)) {
        onWrongText.Invoke();
        if (self) Close();
        return;
    }
    if (ImageAnimate* slot = missingTextList[static_cast<std::size_t>(progressIndex_)].get()) {
        const auto& children = slot->transform().children();
        if (!children.empty()) children.front()->gameObject()->SetActive(false);
    }
    // Moved on before the listeners run, so they already see the next letter as the expected one.
    ++progressIndex_;
    if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(kRightSound);
    button->gameObject()->SetActive(false);
    onTrueText.Invoke();
    // A listener of onTrueText may have destroyed the controller or ended the game; only a game
    // still open with every letter found goes on to completion.
    if (!self || !playing_ || progressIndex_ < static_cast<int>(letters_.size())) return;
    // Closing first clears playing_, so a listener of onCompleteText can open the next game at
    // once. onClose therefore fires before onCompleteText.
    Close();
    if (self) onCompleteText.Invoke();
}

void TextGameController::OutOfTime() {
    // A time-out that arrives after the game has ended is ignored.
    if (!playing_) return;
    eng::Ref<TextGameController> self(this);
    onOutOfTime.Invoke();
    if (self) Close();
}

void TextGameController::Close() {
    // Ended early, the count-down must not go on to call time on a game that is over.
    if (timeCountDown) timeCountDown->Stop();
    if (eng::GameObject* panel = Panel()) panel->SetActive(false);
    // The clock and the panel are dealt with even when no game is open, but onClose fires only for
    // an open one.
    if (!playing_) return;
    // Cleared before the event, so a nested Close does not fire onClose again and a listener can
    // call Play.
    playing_ = false;
    onClose.Invoke();
}

// ---------------------------------------------------------------- keys

OnTapSprite* TextGameController::ButtonFor(char letter) const {
    // Used buttons are hidden and so skipped: after the first of two equal letters is taken, the
    // second one's button is found.
    const std::string wanted(1, letter);
    for (const eng::Ref<eng::Text>& button : textList)
        if (Shown(button.get()) && button->text() == wanted)
            if (auto* sprite = button->GetComponent<OnTapSprite>()) return sprite;
    return nullptr;
}

// Typed text is tried first, raised to capitals, then the key codes of the shown buttons. A
// character that no shown button carries is passed over, so a stray key does not lose the game.
char TextGameController::TypedLetter() const {
    for (char c : eng::Input::inputString()) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ButtonFor(up)) return up;
    }
    for (const eng::Ref<eng::Text>& button : textList)
        if (Shown(button.get()) && button->text().size() == 1 && KeyTyped(button->text()[0])) return button->text()[0];
    return 0;
}

void TextGameController::Update() {
    // The key that opened the game is not one of its letters.
    if (!playing_ || eng::Time::frameCount() == openedFrame_) return;
    // At most one letter is handled per frame, through the same path as a tap.
    if (const char letter = TypedLetter())
        if (OnTapSprite* sprite = ButtonFor(letter)) OnTapSpriteDown(sprite);
}

}  // namespace bb
