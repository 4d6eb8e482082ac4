#include "app/PlaceholderScene.h"

#include <cmath>

#include "engine/core/Core.h"

namespace app {
namespace {

ClearColor g_color{24, 16, 40};

// Brightens the backdrop on every beat of 120 bpm so a running window shows life.
class BeatPulse : public eng::Component {
protected:
    void Update() override {
        double beat = std::fmod(eng::Time::timeAsDouble() * 2.0, 1.0);
        double glow = std::exp(-6.0 * beat);
        g_color = ClearColor{static_cast<unsigned char>(24 + 60 * glow), static_cast<unsigned char>(16 + 20 * glow),
                             static_cast<unsigned char>(40 + 80 * glow)};
    }
};

}  // namespace

void RegisterScenes(eng::World& world) {
    world.RegisterScene(kFirstScene, [] { eng::GameObject::Create("Backdrop")->AddComponent<BeatPulse>(); });
}

ClearColor CurrentClearColor() { return g_color; }

}  // namespace app
