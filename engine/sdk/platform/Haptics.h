#pragma once
// The device's haptic motor as the game sees it. This machine has none: the local service only
// records each impulse it would give (tests read them) while it is switched on.
//
// Main thread only, like the other service stand-ins.
#include <cstddef>
#include <vector>

namespace eng {

enum class HapticImpact { Light, Medium, Heavy };

struct HapticImpulse {
    HapticImpact impact = HapticImpact::Medium;
    long long frame = 0;  // the world's frame count when it was given
};

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // Off: impulses are dropped until it is switched on again.
    virtual void SetEnabled(bool on) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Impact(HapticImpact impact) = 0;
};

class LocalHaptics : public IHaptics {
public:
    void SetEnabled(bool on) override { enabled_ = on; }
    bool IsEnabled() const override { return enabled_; }
    void Impact(HapticImpact impact) override;

    LocalHaptics() { impulses_.reserve(kKept); }

    // The last impulses given while on (at most kKept), oldest first: a long session neither grows
    // the list without end nor allocates for an impulse.
    const std::vector<HapticImpulse>& impulses() const { return impulses_; }
    // How many were given while on since the last Clear.
    int impulseCount() const { return count_; }
    void Clear() {
        impulses_.clear();
        count_ = 0;
    }

    static constexpr std::size_t kKept = 256;

private:
    bool enabled_ = true;
    std::vector<HapticImpulse> impulses_;
    int count_ = 0;
};

// The service in use: the built-in LocalHaptics unless Use gave another.
class Haptics {
public:
    static IHaptics& Instance();
    // `service` must outlive its use; nullptr goes back to the built-in one.
    static void Use(IHaptics* service);
    // The built-in local service (whether or not it is the one in use).
    static LocalHaptics& Local();
};

}  // namespace eng
