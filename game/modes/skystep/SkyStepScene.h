#pragma once
// The "SkyStepGame" scene: the battle's scene with the ball mode's controller and note feeder,
// the stage shown through a window at the top and the 3D track below it, seen by a perspective
// camera that follows the ball: the road, the platforms with their note icons, the strips under
// them, the ball and the landing rings.
#include <cstdint>

namespace bb {

class SkyStepGameController;

class SkyStepScene {
public:
    static constexpr const char* kSceneName = "SkyStepGame";
    // Object layers of the track: the stage camera leaves them to the track camera.
    static constexpr int kGroundLayer = 8;
    static constexpr int kPlatformLayer = 9;
    static constexpr int kBackLayer = 10;
    static constexpr int kBallLayer = 11;
    static constexpr std::uint32_t kTrackLayers = (1u << kGroundLayer) | (1u << kPlatformLayer) |
                                                  (1u << kBackLayer) | (1u << kBallLayer);

    static void Register();
    static SkyStepGameController* Build();
    // The mode's own pieces into the scene being built, wired to `battle`: the stage window,
    // the ball, the track camera, the generator with its pools, the theme and the manager.
    static void BuildTrack(SkyStepGameController& battle);
};

}  // namespace bb
