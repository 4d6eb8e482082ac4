/*
 * Assembles the object tree of a song row and stores each part in the SongUI fields that SongUI
 * later fills, shows or hides. Build works from back to front: focus rim, face, the texts that are
 * there in both lock states, then the locked parts and the group for an unlocked song. Taps go to
 * the row or to one of its pickers through references tested at the moment of the tap, so a
 * handler that outlives its target does nothing.
 */
#include "game/screens/songs/SongRowTemplate.h"

#include <cctype>

#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/UI.h"
#include "game/battle/hud/labels/HighScore.h"
#include "game/screens/freeplay/TabHeader.h"
#include "game/screens/songs/SelectGameNoteDirection.h"
#include "game/screens/songs/SongDifficultyPicker.h"
#include "game/screens/songs/SongUI.h"
#include "game/screens/songs/SwapCharacterSelect.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

const eng::Color kButton{0.22f, 0.7f, 0.38f, 1.f};
const eng::Color kAdButton{0.95f, 0.6f, 0.15f, 1.f};
const eng::Color kPicker{0.36f, 0.28f, 0.56f, 1.f};
const eng::Color kStar{1.f, 0.82f, 0.2f, 1.f};
const eng::Color kFaint{1.f, 1.f, 1.f, 0.7f};

eng::GameObject* At(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, pos, size)->gameObject();
}

eng::Text* LeftLabel(eng::GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, int fontSize) {
    eng::GameObject* go = At(parent, name, {0.f, 0.5f}, pos, size);
    auto* rect = eng::RectTransform::Of(go);
    // With the pivot on the left edge, pos names the point where the text starts, whatever its
    // width.
    rect->setPivot({0.f, 0.5f});
    eng::Text* text = go->AddComponent<eng::Text>();
    text->setFontSize(fontSize);
    text->alignment = eng::TextAnchor::MiddleLeft;
    // A long name runs on past its box on one line instead of wrapping into the label below.
    text->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    return text;
}

eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                        glm::vec2 pos, glm::vec2 size, const eng::Color& colour, int fontSize,
                        eng::Text** labelOut = nullptr) {
    // labelOut hands back the caption's text, for callers that restyle it or rewrite it later.
    return UiHelper::Button(parent, name, label, anchor, pos, size, colour, fontSize, labelOut);
}

// A tab with a lit face while active and a dim one while not.
TabHeader* MakeTab(eng::GameObject* parent, const std::string& name, const std::string& label, glm::vec2 pos,
                   glm::vec2 size) {
    eng::GameObject* go = At(parent, name, {1.f, 0.5f}, pos, size);
    go->AddComponent<eng::Image>()->setColor({0.16f, 0.12f, 0.26f, 1.f});
    // The lit face covers the dim one completely, so switching this one object is enough and the
    // tab needs no separate inactive object.
    eng::GameObject* lit = UiHelper::Stretched(go, "Active");
    lit->AddComponent<eng::Image>()->setColor({0.48f, 0.36f, 0.8f, 1.f});
    auto* tab = go->AddComponent<TabHeader>();
    tab->listObjActive.emplace_back(lit);
    tab->text = UiHelper::Label(go, "Label", label, 20);
    tab->text->bold = true;
    // Build fetches this button back through the returned tab to attach the tap.
    go->AddComponent<eng::Button>()->targetGraphic = go->GetComponent<eng::Image>();
    return tab;
}

// Takes the first character of up to two words, split at spaces and hyphens: "big blue-bird" gives
// "BB", the third word being dropped. A word that opens with anything but an ASCII letter or digit
// adds nothing, since that first character already ends the word's start: "(x) y" gives "Y". With
// no initial at all the result is "?", so there is something to draw.
std::string Initials(const std::string& name) {
    std::string out;
    bool start = true;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '-') {
            start = true;
            continue;
        }
        // The 0x80 test keeps a lone byte of a multi-byte UTF-8 character out of the result. Going
        // through unsigned char matters too, as isalnum is undefined for negative values.
        if (start && byte < 0x80 && std::isalnum(byte) && out.size() < 2)
            out += static_cast<char>(std::toupper(byte));
        start = false;
    }
    return out.empty() ? "?" : out;
}

}  // namespace

std::shared_ptr<eng::Sprite> SongRowTemplate::InitialsTile(const std::string& name) {
    std::shared_ptr<eng::Texture> texture = eng::FontLibrary::RenderToTexture(Initials(name), true, 48);
    // Null is a possible result, so a caller has to be ready for a row without a tile.
    if (!texture) return nullptr;
    return eng::Sprite::Whole(texture);
}

// Meant to run once on a new row: it adds objects without looking for earlier ones and appends to
// Stars, so a second call would double both.
void SongRowTemplate::Build(SongUI& row) {
    eng::GameObject* go = row.gameObject();
    auto* rect = eng::RectTransform::Of(go);
    rect->setSizeDelta({kWidth, kHeight});

    // Behind the face and a little larger: a bright rim while the keys are on this row.
    eng::GameObject* focus = UiHelper::Stretched(go, "Focus");
    auto* focusRect = eng::RectTransform::Of(focus);
    // The rim shows only where the face leaves it uncovered. In a row of 680 by 200 the focus
    // image is 678 by 200 and the face 664 by 188, which leaves a border of 7 at the sides and 6
    // above and below. Changing either set of offsets changes the border.
    focusRect->setOffsetMin({1.f, 0.f});
    focusRect->setOffsetMax({-1.f, 0.f});
    auto* rim = focus->AddComponent<eng::Image>();
    rim->setColor(kStar);
    rim->raycastTarget = false;
    focus->SetActive(false);
    row.focusFrame = focus;

    eng::GameObject* face = UiHelper::Stretched(go, "Background");
    auto* faceRect = eng::RectTransform::Of(face);
    faceRect->setOffsetMin({8.f, 6.f});
    faceRect->setOffsetMax({-8.f, -6.f});
    row.mainBackground = face->AddComponent<eng::Image>();
    row.mainBackground->raycastTarget = false;

    row.indexTxt = LeftLabel(face, "Index", {16.f, 0.f}, {60.f, 60.f}, 30);
    row.indexTxt->bold = true;

    eng::GameObject* iconFrame = At(face, "IconFrame", {0.f, 0.5f}, {135.f, 0.f}, {110.f, 110.f});
    iconFrame->AddComponent<eng::Image>()->setColor({0.1f, 0.08f, 0.18f, 1.f});
    eng::GameObject* icon = UiHelper::Stretched(iconFrame, "Avatar");
    row.avatar = icon->AddComponent<eng::Image>();
    row.avatar->raycastTarget = false;
    // A picture that is not square is fitted rather than stretched, and the dark frame fills what
    // is left.
    row.avatar->preserveAspect = true;

    row.songNameTxt = LeftLabel(face, "SongName", {200.f, 52.f}, {300.f, 44.f}, 30);
    row.songNameTxt->bold = true;
    row.singerTxt = LeftLabel(face, "Singer", {200.f, 12.f}, {300.f, 34.f}, 22);
    row.singerTxt->setColor(kFaint);

    row.starContainer = At(face, "Stars", {0.f, 0.5f}, {250.f, -28.f}, {100.f, 36.f});
    // Stars are appended from left to right because ShowStars lights them by index: two stars
    // means entries 0 and 1. Their offsets are -50, -16 and 18.
    for (int i = 0; i < 3; ++i) {
        eng::Text* star = LeftLabel(row.starContainer.get(), "Star" + std::to_string(i), {-50.f + 34.f * i, 0.f},
                                    {34.f, 34.f}, 30);
        star->setText("★");
        star->setColor(kStar);
        row.Stars.emplace_back(star->gameObject());
    }

    // The favourite star: lit while the song is a favourite.
    eng::GameObject* fav = At(face, "Favorite", {1.f, 1.f}, {-34.f, -30.f}, {48.f, 48.f});
    eng::Text* dim = UiHelper::Label(fav, "Off", "☆", 36);
    dim->setColor(kFaint);
    eng::Text* lit = UiHelper::Label(fav, "On", "★", 36);
    lit->setColor(kStar);
    // Paints nothing, but gives the button a graphic as large as the whole 48 by 48 square.
    fav->AddComponent<eng::Image>()->setColor(eng::Colors::Clear);
    row.favoriteStar = fav->AddComponent<TabHeader>();
    // The two glyphs lie on the same spot, and the header swaps them: the filled one belongs to
    // the active state, the outline to the inactive one.
    row.favoriteStar->listObjActive.emplace_back(lit->gameObject());
    row.favoriteStar->objInActive = dim->gameObject();
    // Copied into the favourite, unlock and play handlers, which test it before they call the row.
    eng::Ref<SongUI> self(&row);
    fav->AddComponent<eng::Button>()->onClick.Subscribe([self] {
        if (self) self->toggleLikeSong();
    });

    // Locked: the ad button with the ads still to watch, and the lock.
    eng::Text* remain = nullptr;
    // The caption starts out empty; SetUnlockState writes the count into it, such as "x2". Two
    // texts share this button, the count against the right edge and the ad mark against the left,
    // each with its own inset.
    eng::Button* unlock = MakeButton(face, "UnlockButton", "", {1.f, 0.5f}, {-110.f, -30.f}, {170.f, 70.f}, kAdButton,
                                     26, &remain);
    remain->alignment = eng::TextAnchor::MiddleRight;
    auto* remainRect = eng::RectTransform::Of(remain->gameObject());
    remainRect->setOffsetMax({-16.f, 0.f});
    eng::Text* adMark = UiHelper::Label(unlock->gameObject(), "Ad", "▶ AD", 22, eng::TextAnchor::MiddleLeft);
    eng::RectTransform::Of(adMark->gameObject())->setOffsetMin({14.f, 0.f});
    row.numAdsRemainText = remain;
    row.unlockButton = unlock->gameObject();
    unlock->onClick.Subscribe([self] {
        if (self) self->viewAdsToUnlock();
    });
    // Sits at the same position as the high score below. The two never show together, because
    // SetUnlockState shows this one for a locked song and the group holding the score for an
    // unlocked one.
    eng::Text* lock = LeftLabel(face, "IconLock", {200.f, -62.f}, {160.f, 30.f}, 20);
    lock->setText("LOCKED");
    lock->bold = true;
    lock->setColor(kAdButton);
    row.iconLock = lock->gameObject();

    // Unlocked: high score, pickers and play.
    eng::GameObject* group = UiHelper::Stretched(face, "UnlockGroup");
    row.unlockGroup = group;
    eng::GameObject* best = At(group, "Highscore", {0.f, 0.5f}, {200.f, -62.f}, {300.f, 30.f});
    eng::RectTransform::Of(best)->setPivot({0.f, 0.5f});
    eng::Text* bestText = best->AddComponent<eng::Text>();
    bestText->setFontSize(20);
    bestText->alignment = eng::TextAnchor::MiddleLeft;
    bestText->setColor(kFaint);
    row.highScore = best->AddComponent<HighScore>();

    eng::Text* play = nullptr;
    MakeButton(group, "Play", "PLAY", {1.f, 0.5f}, {-80.f, -40.f}, {120.f, 70.f}, kButton, 26, &play)
        ->onClick.Subscribe([self] {
            if (self) self->Play();
        });

    // Difficulty: a tap moves to the next.
    eng::GameObject* modeGo = At(face, "SelectMode", {1.f, 0.5f}, {-230.f, -40.f}, {130.f, 56.f});
    row.gSelectMode = modeGo;
    modeGo->SetActive(false);
    modeGo->AddComponent<eng::Image>()->setColor(kPicker);
    row.selectMode = modeGo->AddComponent<SongDifficultyPicker>();
    // The text has to match the picker's initial value, normal, because Set is not called here and
    // the label would otherwise disagree until the first tap.
    row.selectMode->label = UiHelper::Label(modeGo, "Label", "NORMAL", 20);
    row.selectMode->label->bold = true;
    // No caption over the picker: its own label names the difficulty, and there is no room for one.
    eng::Ref<SongDifficultyPicker> picker(row.selectMode.get());
    // The values wrap, so going forward alone reaches every difficulty in at most two taps.
    modeGo->AddComponent<eng::Button>()->onClick.Subscribe([picker] {
        if (picker) picker->Next();
    });
    // Passing false keeps the local placement instead of the world one. As the group covers the
    // face exactly, the picker stays where it was put, and from now on it is hidden along with the
    // group.
    modeGo->transform().SetParent(&group->transform(), false);

    // Singing side: the song's singer or its opponent, each a face to tap (the second may ask
    // for an ad while its lock shows).
    eng::GameObject* sides = At(group, "SwapCharacter", {1.f, 0.5f}, {-254.f, 30.f}, {124.f, 60.f});
    sides->AddComponent<eng::Image>()->setColor(kPicker);
    row.swapCharacterSelect = sides->AddComponent<SwapCharacterSelect>();
    eng::Ref<SwapCharacterSelect> swap(row.swapCharacterSelect.get());
    for (int side = 1; side <= 2; ++side) {
        const std::string n = std::to_string(side);
        // The slots are 56 wide and their positions 60 apart, which leaves a gap of 4.
        eng::GameObject* slot = At(sides, "Char" + n, {0.5f, 0.5f}, {side == 1 ? -30.f : 30.f, 0.f}, {56.f, 56.f});
        auto* slotFace = slot->AddComponent<eng::Image>();
        slotFace->setColor({0.16f, 0.12f, 0.26f, 1.f});
        // Made before the icon so that it lies behind it: 56 against 46 leaves a border of 5 round
        // the singer as the selection mark.
        eng::GameObject* mark = UiHelper::Stretched(slot, "Select" + n);
        auto* ring = mark->AddComponent<eng::Image>();
        ring->setColor(kStar);
        ring->raycastTarget = false;
        eng::GameObject* iconGo = At(slot, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {46.f, 46.f});
        auto* singer = iconGo->AddComponent<eng::Image>();
        singer->preserveAspect = true;
        singer->raycastTarget = false;
        (side == 1 ? row.swapCharacterSelect->char1Image : row.swapCharacterSelect->char2Image) = singer;
        (side == 1 ? row.swapCharacterSelect->gSelect1 : row.swapCharacterSelect->gSelect2) = mark;
        auto* pick = slot->AddComponent<eng::Button>();
        pick->targetGraphic = slotFace;
        // side is captured by value, since the loop variable is gone by the time of a tap.
        pick->onClick.Subscribe([swap, side] {
            if (!swap) return;
            if (side == 1)
                swap->SelectChar1();
            else
                swap->SelectChar2();
        });
        if (side == 2) {
            eng::GameObject* sideLock = UiHelper::Stretched(slot, "Lock");
            auto* shade = sideLock->AddComponent<eng::Image>();
            shade->setColor({0.f, 0.f, 0.f, 0.55f});
            // The shade must let touches through: a tap on the locked singer has to reach the
            // slot's button, and SelectChar2 then deals with the lock.
            shade->raycastTarget = false;
            eng::Text* ad = UiHelper::Label(sideLock, "Ad", "AD", 16);
            ad->bold = true;
            ad->setColor(kAdButton);
            row.swapCharacterSelect->gLockChar2 = sideLock;
        }
    }

    // Note direction: two tabs, the upward one locked until an ad is watched for the song.
    eng::GameObject* direction = At(group, "NoteDirection", {1.f, 0.5f}, {-100.f, 30.f}, {180.f, 46.f});
    row.selectGameNoteDirection = direction->AddComponent<SelectGameNoteDirection>();
    // Tabs are placed from the right edge of a strip 180 wide: positions 90 apart and a width of
    // 86 leave 4 between them.
    TabHeader* down = MakeTab(direction, "Down", "▼", {-135.f, 0.f}, {86.f, 46.f});
    TabHeader* up = MakeTab(direction, "Up", "▲", {-45.f, 0.f}, {86.f, 46.f});
    row.selectGameNoteDirection->tabNoteDown = down;
    row.selectGameNoteDirection->tabNoteUp = up;
    eng::Text* upLock = UiHelper::Label(up->gameObject(), "Lock", "AD", 14, eng::TextAnchor::UpperRight);
    row.selectGameNoteDirection->iconNoteUpLock = upLock->gameObject();
    // Both tabs report to the direction component, which holds the choice; the handlers do not
    // switch the tabs themselves.
    eng::Ref<SelectGameNoteDirection> dir(row.selectGameNoteDirection.get());
    down->GetComponent<eng::Button>()->onClick.Subscribe([dir] {
        if (dir) dir->SelectGameNoteDown();
    });
    up->GetComponent<eng::Button>()->onClick.Subscribe([dir] {
        if (dir) dir->SelectGameNoteUp();
    });
}

}  // namespace bb
