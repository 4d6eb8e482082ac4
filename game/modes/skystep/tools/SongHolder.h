#pragma once
// One row of the chart maker's song shelf: the song's name and three stars, lit for the
// stars earned.
#include <array>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace bb {

class SongSkyStep;

class SongHolder : public eng::Component {
public:
    std::shared_ptr<SongSkyStep> song;
    eng::Ref<eng::Text> songName;
    std::array<eng::Ref<eng::Image>, 3> stars;
    eng::Color activeStars = eng::Colors::Yellow;
    eng::Color inactiveStars{0.4f, 0.4f, 0.4f, 1.f};

    void SetSong(std::shared_ptr<SongSkyStep> newSong);
    void UpdateInfo();
};

}  // namespace bb
