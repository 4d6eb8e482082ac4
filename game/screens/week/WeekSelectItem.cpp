/*
 * Builds the week cards and animates the singer on them. RegisterBuiltIns turns the song catalogue
 * into one WeekTemplate per week and registers each under the week's id. Instantiate later builds
 * a template's objects under a parent and returns the item that gives access to its text lines and
 * singer. On each beat Tick changes the singer's frame and starts a hop, which Update then plays
 * out frame by frame.
 */
#include "game/screens/week/WeekSelectItem.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/scene/Resources.h"
#include "engine/ui/UI.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/battle/stage/characters/VoxSpriteConverter.h"
#include "game/state/catalogue/SongData.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

constexpr float kHopSeconds = 0.18f;
constexpr float kHopHeight = 14.f;
constexpr float kCardWidth = 600.f;
constexpr float kCardHeight = 430.f;

// Card and band colours, one pair per week in turn.
const std::array<std::pair<eng::Color, eng::Color>, 5> kWeekColours{{
    {{0.16f, 0.27f, 0.45f, 1.f}, {0.95f, 0.62f, 0.2f, 1.f}},
    {{0.36f, 0.16f, 0.42f, 1.f}, {0.3f, 0.85f, 0.75f, 1.f}},
    {{0.14f, 0.38f, 0.27f, 1.f}, {0.98f, 0.84f, 0.3f, 1.f}},
    {{0.45f, 0.17f, 0.2f, 1.f}, {0.55f, 0.75f, 1.f, 1.f}},
    {{0.2f, 0.2f, 0.24f, 1.f}, {0.9f, 0.45f, 0.65f, 1.f}},
}};

eng::GameObject* Place(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size) {
    return UiHelper::Place(parent, name, anchor, position, size)->gameObject();
}

}  // namespace

void WeekSinger::Tick(int) {
    ++beats;
    if (!frames.empty()) {
        // Wraps round the idle frames: with four of them the beats show 1, 2, 3, 0. Frame 0 is
        // already on screen when the card is built.
        frame = (frame + 1) % static_cast<int>(frames.size());
        if (image) image->setSprite(frames[static_cast<std::size_t>(frame)]);
    }
    // A beat that comes during a hop starts it again from the top.
    hop_ = kHopSeconds;
}

void WeekSinger::Update() {
    if (hop_ <= 0.f) return;
    // Clamped at zero so that the last step puts the singer exactly back on the ground before the
    // early return above takes over. With 0.12 of the 0.18 seconds left, the lift is about 9.3.
    hop_ = std::max(0.f, hop_ - static_cast<float>(eng::Time::deltaTime()));
    // Up at once, down over the hop: a bob on the beat.
    const float lift = kHopHeight * (hop_ / kHopSeconds);
    // Only the height is animated, and it is set outright, so the singer's resting height is 0.
    // Its place on the card comes from the parent object.
    if (auto* rect = eng::RectTransform::Of(gameObject())) rect->setAnchoredPosition({rect->anchoredPosition().x, lift});
}

// All parts hang under the root object, so destroying the returned item's object takes the whole
// card away.
WeekSelectItem* WeekTemplate::Instantiate(eng::GameObject* parent) const {
    eng::GameObject* root = Place(parent, "WeekCard", {0.5f, 0.5f}, {0.f, 0.f}, {kCardWidth, kCardHeight});
    root->AddComponent<eng::Image>()->setColor(card);
    auto* item = root->AddComponent<WeekSelectItem>();

    eng::GameObject* bandRect = Place(root, "Band", {0.5f, 1.f}, {0.f, -36.f}, {kCardWidth, 72.f});
    bandRect->AddComponent<eng::Image>()->setColor(band);
    eng::Text* heading = UiHelper::Label(bandRect, "Title", title, 34);
    heading->bold = true;
    heading->setColor({0.08f, 0.06f, 0.12f, 1.f});

    for (int i = 0; i < kTrackLines; ++i) {
        // Lines are 62 apart and 54 high, which leaves a gap of 8. They start at -120, then -182,
        // -244 and -306.
        eng::GameObject* line =
            Place(root, "Track" + std::to_string(i), {0.f, 1.f}, {190.f, -120.f - 62.f * static_cast<float>(i)},
                  {340.f, 54.f});
        eng::Text* text = UiHelper::Label(line, "Text", "", 28, eng::TextAnchor::MiddleLeft);
        // The lines are empty here; the picker writes the song names into them.
        item->listTrack.emplace_back(text);
    }

    if (!singerId.empty()) {
        const SpriteAtlas atlas = VoxSpriteConverter::LoadAtlas(singerId);
        std::vector<std::shared_ptr<eng::Sprite>> idle = StageContent::Frames(atlas, "idle");
        // Without idle frames no singer is made and character stays empty, which tells the picker
        // not to subscribe to the beat.
        if (!idle.empty()) {
            eng::GameObject* spot = Place(root, "SingerSpot", {1.f, 0.f}, {-120.f, 170.f}, {220.f, 300.f});
            eng::GameObject* body = UiHelper::Stretched(spot, "Singer");
            auto* image = body->AddComponent<eng::Image>();
            // The first frame must be taken before the list is moved into the singer below.
            image->setSprite(idle.front());
            image->preserveAspect = true;
            image->raycastTarget = false;
            auto* singer = body->AddComponent<WeekSinger>();
            singer->image = image;
            singer->frames = std::move(idle);
            item->character = singer;
        }
    }
    return item;
}

void WeekTemplate::RegisterBuiltIns(const SongData& catalogue) {
    eng::Resources::RegisterBuiltIn<WeekTemplate>(kDefault, [] {
        auto plain = std::make_shared<WeekTemplate>();
        plain->title = "STORY WEEK";
        return plain;
    });
    // The first song of each week names its opponent.
    std::map<std::string, std::pair<int, std::string>> weeks;
    for (const SongPtr& song : catalogue.listSong) {
        // Later songs of a week already in the map are passed over, so catalogue order decides
        // which song speaks for the week. Songs without a week get no card.
        if (!song || song->weekId.empty() || weeks.count(song->weekId)) continue;
        std::string singer = song->opCharacterIcon;
        // Swaps the six-character prefix: "icons/bob" becomes "chars/bob". An icon id without that
        // prefix is used unchanged.
        if (singer.rfind("icons/", 0) == 0) singer = "chars/" + singer.substr(6);
        weeks[song->weekId] = {song->authoredWeek, singer};
    }
    for (const auto& [weekId, week] : weeks) {
        // The colour pairs repeat after five weeks: week 7 takes the pair at index 2. A negative
        // week number counts as 0 here, since the index must not be negative.
        const auto& colours = kWeekColours[static_cast<std::size_t>(std::max(0, week.first)) % kWeekColours.size()];
        WeekTemplate look;
        look.title = week.first == 0 ? "TUTORIAL" : "WEEK " + std::to_string(week.first);
        look.card = colours.first;
        look.band = colours.second;
        look.singerId = week.second;
        // The factory keeps its own copy of the look, because the loop's variable is gone by the
        // time a card is loaded.
        eng::Resources::RegisterBuiltIn<WeekTemplate>(kPrefix + weekId,
                                                      [look] { return std::make_shared<WeekTemplate>(look); });
    }
}

}  // namespace bb
