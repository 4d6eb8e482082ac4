/*
 * Builds the battle's health and time bars as trees of UI objects, and reads their looks from
 * JSON. The readers start from a default look and replace just the fields that are valid; the
 * builders turn a look into objects and hand the bar component references to the widgets it will
 * drive. The single and the shared health bar come from one template, and the shared one then
 * gains two share texts. No battle view is set here, and the bars need one to follow the battle.
 */
#include "game/battle/hud/bars/HudBars.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/ui/UI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/battle/hud/bars/TwoDuelerHealthBar.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

eng::GameObject* Place(eng::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, position, size)->gameObject();
}

// A plain picture that lets the pointer through to the stage.
eng::Image* Fill(eng::GameObject* go, const eng::Color& colour) {
    auto* image = go->AddComponent<eng::Image>();
    image->setColor(colour);
    image->raycastTarget = false;
    return image;
}

// Bars narrower than a finger or wider than the canvas read as a mistake in the file.
constexpr glm::vec2 kMinSize{40.f, 6.f};
// Both limits are inclusive. The warning in ReadSize spells out the same numbers, so a change here
// needs one there too.
constexpr glm::vec2 kMaxSize{1280.f, 200.f};

// A missing key is silent and keeps the colour already in out. A value that is not a string and a
// string that does not parse both end in the warning, with out untouched.
void ReadColour(const nlohmann::json& j, const char* key, eng::Color& out, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return;
    std::optional<eng::Color> c = it->is_string() ? eng::ParseHtmlColor(it->get<std::string>()) : std::nullopt;
    if (c) out = *c;
    else eng::Log::Warning(where + " :: " + key + " is not a colour, the plain bar's is kept");
}

void ReadSize(const nlohmann::json& j, glm::vec2& out, const std::string& where) {
    auto it = j.find("size");
    if (it == j.end()) return;
    // The types are checked before get is called, because nlohmann's get throws on a value that is
    // not a number. [600, 30] passes; [600] and ["600", 30] do not.
    const bool pair = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number();
    const glm::vec2 size = pair ? glm::vec2{(*it)[0].get<float>(), (*it)[1].get<float>()} : glm::vec2{0.f};
    if (pair && size.x >= kMinSize.x && size.x <= kMaxSize.x && size.y >= kMinSize.y && size.y <= kMaxSize.y)
        out = size;
    else
        eng::Log::Warning(where + " :: size must be [40..1280, 6..200], the plain bar's is kept");
}

// Null means the look keeps its plain colour. That is the result for a missing key, a missing
// finder or a value that is not a string; otherwise the finder decides, and it receives where for
// its own messages.
std::shared_ptr<eng::Sprite> ReadImage(const nlohmann::json& j, const std::string& where,
                                       HudBars::PictureFinder picture) {
    auto it = j.find("image");
    if (it == j.end() || !picture) return nullptr;
    if (!it->is_string()) {
        eng::Log::Warning(where + " :: image is not a text, left out");
        return nullptr;
    }
    return picture(it->get<std::string>(), where);
}

// Declared ahead because the two public builders below use it before its definition. Both unnamed
// namespace blocks are the same namespace within one source file.
template <class Bar> Bar* BuildBar(eng::GameObject* parent, const HealthBarLook& look);

}  // namespace

HealthBar* HudBars::BuildHealthBar(eng::GameObject* parent, const HealthBarLook& look) {
    return BuildBar<HealthBar>(parent, look);
}

HealthBar* HudBars::BuildSharedHealthBar(eng::GameObject* parent, const HealthBarLook& look) {
    auto* bar = BuildBar<TwoDuelerHealthBar>(parent, look);
    // Each share inside its own end of the bar, over its colour; the bar turns the one of the
    // player sitting opposite.
    eng::GameObject* root = bar->gameObject();
    auto share = [root](const char* name, glm::vec2 anchor, float x) {
        // The starting text agrees with the half-filled bar that BuildBar makes.
        eng::Text* text = UiHelper::Label(Place(root, name, anchor, {x, 0.f}, {80.f, 34.f}), "Text", "0.50", 24);
        text->bold = true;
        text->raycastTarget = false;
        return text;
    };
    // The offsets point inwards: negative from the right end, where the player's share lies, and
    // positive from the left end for the opponent's.
    bar->txtPlayerHealth = share("PlayerShare", {1.f, 0.5f}, -46.f);
    bar->txtOpponentHealth = share("OpponentShare", {0.f, 0.5f}, 46.f);
    return bar;
}

namespace {

// Bar must be HealthBar or a type derived from it, since the widgets are stored in HealthBar's
// fields. The caller gets a pointer to a component owned by the new object under parent.
template <class Bar> Bar* BuildBar(eng::GameObject* parent, const HealthBarLook& look) {
    eng::GameObject* root = Place(parent, "HealthBar", {0.5f, 0.f}, {0.f, 132.f}, look.size);
    // The frame is 12 units larger than the bar each way, so a 600 by 30 bar gets a 612 by 42
    // frame and an edge stays visible around it.
    eng::Image* frame = Fill(Place(root, "Frame", {0.5f, 0.5f}, {0.f, 0.f}, look.size + glm::vec2{12.f, 12.f}), look.frame);
    if (look.frameImage) {
        frame->setSprite(look.frameImage);
        // An image's colour tints its sprite; white leaves the picture's own colours as they are.
        frame->setColor(eng::Colors::White);
    }
    auto* health = root->AddComponent<Bar>();
    // The player's colour covers the whole bar, and the opponent's image fills the same area from
    // the left. What the fill leaves uncovered is the player's share, so only one amount has to
    // move.
    health->myHealthImage = Fill(UiHelper::Stretched(root, "PlayerHealth"), look.player);
    eng::Image* opponent = Fill(UiHelper::Stretched(root, "OpponentHealth"), look.opponent);
    opponent->type = eng::Image::Type::Filled;
    opponent->fillMethod = eng::Image::FillMethod::Horizontal;
    opponent->fillOrigin = eng::Image::OriginHorizontal::Left;
    opponent->setFillAmount(0.5f);
    health->opHealthImage = opponent;
    health->fillImage = opponent;

    eng::GameObject* sliderObject = UiHelper::Stretched(root, "IconSlider");
    auto* slider = sliderObject->AddComponent<eng::Slider>();
    // The fill grows from the left while the slider counts from the right, so they meet: a
    // player's share of 0.75 puts the handle where an opponent's fill of 0.25 ends.
    slider->direction = eng::Slider::Direction::RightToLeft;  // the player's share, from the right
    // The slider is only a display; the player must not be able to drag the health.
    slider->setInteractable(false);
    eng::GameObject* handle = UiHelper::Stretched(UiHelper::Stretched(sliderObject, "HandleArea"), "Handle");
    eng::RectTransform::Of(handle)->setSizeDelta({0.f, 0.f});
    slider->handleRect = eng::RectTransform::Of(handle);
    slider->setValue(0.5f);
    constexpr float kIcon = 96.f;
    auto icon = [handle](const char* name, float x) {
        eng::Image* image = Fill(Place(handle, name, {0.5f, 0.5f}, {x, 0.f}, {kIcon, kIcon}), eng::Colors::White);
        image->preserveAspect = true;
        image->setEnabled(false);  // until a singer's face arrives
        return image;
    };
    // The icons sit 96 * 0.42 = 40.32 units to either side of the handle's centre. Their centres
    // are 80.64 apart, less than the 96 of their width, so the two squares overlap slightly at the
    // border.
    health->opIcon = icon("OpponentIcon", -kIcon * 0.42f);
    health->myIcon = icon("PlayerIcon", kIcon * 0.42f);
    eng::GameObject* number = Place(root, "HealthText", {1.f, 0.5f}, {44.f, 0.f}, {80.f, 30.f});
    health->txtHealth = UiHelper::Label(number, "Text", "", 22, eng::TextAnchor::MiddleLeft);
    // UpdateBar goes on writing the text while the object is inactive, so activating it is enough
    // to see the number.
    number->SetActive(false);  // a developer's readout; the bar says it all
    return health;
}

}  // namespace

eng::GameObject* HudBars::BuildTimeBar(eng::GameObject* parent, const TimeBarLook& look) {
    eng::GameObject* root = Place(parent, "TimeBar", {0.5f, 1.f}, {0.f, -42.f}, look.size);
    eng::Image* back = Fill(root, look.back);
    if (look.backImage) {
        back->setSprite(look.backImage);
        back->setColor(eng::Colors::White);
    }
    auto* bar = root->AddComponent<MusicTimeBar>();
    eng::GameObject* sliderObject = UiHelper::Stretched(root, "SliderTime");
    auto* rect = eng::RectTransform::Of(sliderObject);
    // Insets the slider by 4 units on each side, which leaves the back visible as a border around
    // the fill.
    rect->setOffsetMin({4.f, 4.f});
    rect->setOffsetMax({-4.f, -4.f});
    auto* slider = sliderObject->AddComponent<eng::Slider>();
    slider->setInteractable(false);
    eng::GameObject* fill = UiHelper::Stretched(UiHelper::Stretched(sliderObject, "FillArea"), "Fill");
    Fill(fill, look.fill);
    slider->fillRect = eng::RectTransform::Of(fill);
    bar->sliderTime = slider;
    // The text follows the bar's height up to a cap of 26: a height of 20 gives 16, and a height
    // of 40 would give 32 but gets 26. The cast drops fractions.
    const int textSize = static_cast<int>(std::min(26.f, look.size.y * 0.8f));
    bar->txtTimeLeft = UiHelper::Label(root, "TimeLeft", "00:00", textSize);
    bar->txtTimeLeft->bold = true;
    bar->txtTimeLeft->setColor(look.text);
    // MusicTimeBar::Start hides this readout of elapsed seconds, though Update keeps its text
    // current.
    bar->txtTime = UiHelper::Label(Place(root, "Time", {1.f, 0.5f}, {60.f, 0.f}, {100.f, 30.f}), "Text", "", 20);
    return root;
}

// Only a value that is not an object gives nullopt. A bad field costs just that field: with a
// valid playerColor and a size of [10, 30], the colour is taken and the default size stays.
std::optional<HealthBarLook> HudBars::ReadHealthBarLook(const nlohmann::json& j, const std::string& where,
                                                        PictureFinder picture) {
    if (!j.is_object()) {
        eng::Log::Warning(where + " :: not an object, the plain bar stays");
        return std::nullopt;
    }
    HealthBarLook look;
    ReadColour(j, "playerColor", look.player, where);
    ReadColour(j, "opponentColor", look.opponent, where);
    ReadColour(j, "frameColor", look.frame, where);
    ReadSize(j, look.size, where);
    look.frameImage = ReadImage(j, where, picture);
    return look;
}

// Follows the same rule as ReadHealthBarLook, so a returned look can be built even if each of its
// fields was rejected.
std::optional<TimeBarLook> HudBars::ReadTimeBarLook(const nlohmann::json& j, const std::string& where,
                                                    PictureFinder picture) {
    if (!j.is_object()) {
        eng::Log::Warning(where + " :: not an object, the plain bar stays");
        return std::nullopt;
    }
    TimeBarLook look;
    ReadColour(j, "backColor", look.back, where);
    ReadColour(j, "fillColor", look.fill, where);
    ReadColour(j, "textColor", look.text, where);
    ReadSize(j, look.size, where);
    look.backImage = ReadImage(j, where, picture);
    return look;
}

}  // namespace bb
