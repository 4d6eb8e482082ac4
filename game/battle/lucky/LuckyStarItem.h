#pragma once
// The lucky star: it falls down the highway from above the screen, hops to a neighbouring lane
// every few beats of the song, and when tapped flies to the health bar, where it pulses while
// its boost lasts. Below height -10 an untaken star ends.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/base/Event.h"
#include "game/battle/lucky/LuckyItem.h"

namespace eng {
class AudioClip;
struct Sprite;
}  // namespace eng

namespace bb {

class LuckyStarItem : public LuckyItem {
public:
    static constexpr float kEndY = -10.f;  // an untaken star below this height ends
    static constexpr float kFlyTime = 0.5f;   // seconds to the health bar
    static constexpr float kFlyScale = 0.5f;  // its size there
    static constexpr float kPulseScale = 0.7f;
    static constexpr float kPulseTime = 0.2f;  // each way
    static constexpr float kBarGapPixels = 80.f;  // to the right of the health bar
    static constexpr float kFlyDepth = 110.f;     // in front of the camera

    std::shared_ptr<eng::AudioClip> activateSoundEff;  // played when taken; none: silent
    float speedRate = 2.f;        // falling speed in note speeds
    int numBpmChangeLane = 2;     // beats between lane changes; 0 or less: it never hops
    float speedChangeLane = 3.f;  // sideways speed, units per second
    float defaultPosY = 10.f;     // where it starts falling

    void Init(const LuckyItemInfo& itemInfo) override;
    void OnFinishActivating() override;
    void OnActivate() override;

    int lane() const { return lane_; }

    // The lane a star hops to: the outer lanes step inwards, the middle ones to the left.
    static int NextLane(int lane);
    // The star drawn in code, about 128 pixels across.
    static std::shared_ptr<eng::Sprite> StarSprite();
    // A template of stars showing StarSprite, changing lane every numBpmChangeLane beats.
    static std::shared_ptr<ObjectTemplate> MakeTemplate(int numBpmChangeLane);

protected:
    void Start() override;
    void Update() override;

private:
    // One beat of the song: every numBpmChangeLane beats the star changes lane.
    void OnBeat();
    void ChangeLane();
    void StartPulse();
    // World x of a lane's note spawn point; the star's own x when there is no battle.
    float LaneX(int lane) const;
    // Where the star goes when taken: beside the health bar, at kFlyDepth; false without a
    // health bar or a camera to place it with (it then shrinks where it is).
    bool FlyTarget(glm::vec3& target) const;

    int lane_ = 0;
    int beatCounter_ = 0;
    float targetX_ = 0.f;
    glm::vec3 velocity_{0.f};
    eng::ScopedSubscription beatSub_;
};

}  // namespace bb
