#pragma once
// The root of a week's card: the lines for its song names and an optional singer that bobs on
// the picker's beat. Cards are built-in templates at "weekselect/<weekId>", with
// "weekselect/Default" standing in for a week that has none.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"
#include "game/music/playback/ITickable.h"

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace bb {

class SongData;

// The singer on a card: the idle frames of its drawn character, one step and a small hop per beat.
class WeekSinger : public eng::Component, public ITickable {
public:
    eng::Ref<eng::Image> image;
    std::vector<std::shared_ptr<eng::Sprite>> frames;
    int frame = 0;
    int beats = 0;  // beats heard, for tests and pictures

    void Tick(int bpm) override;

protected:
    void Update() override;

private:
    float hop_ = 0.f;  // seconds left of the hop
};

class WeekSelectItem : public eng::Component {
public:
    std::vector<eng::Ref<eng::Text>> listTrack;
    eng::Ref<WeekSinger> character;
};

// A card's look; Instantiate builds it under a parent.
struct WeekTemplate {
    static constexpr const char* kPrefix = "weekselect/";
    static constexpr const char* kDefault = "weekselect/Default";
    static constexpr int kTrackLines = 4;

    std::string title;      // the band at the top of the card
    eng::Color card{0.2f, 0.2f, 0.3f, 1.f};
    eng::Color band{0.35f, 0.35f, 0.5f, 1.f};
    std::string singerId;   // "chars/<id>" drawn by the art tool; empty: no singer

    WeekSelectItem* Instantiate(eng::GameObject* parent) const;

    // Registers "weekselect/Default" and one template per week of the catalogue, its singer
    // the week's opponent.
    static void RegisterBuiltIns(const SongData& catalogue);
};

}  // namespace bb
