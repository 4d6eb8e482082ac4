#pragma once
// The triggers and beat effects a stage file places, read from its "triggers" object:
//
//   "triggers": {
//     "animationTriggers": [{"id": "flash", "triggerName": "flash", "onBeat": false,
//         "lights": [{"position": [x, y], "size": [w, h], "color": "#rrggbbaa", "order": 0,
//                     "seconds": 0.3, "dim": 0}]}],
//     "logicTriggers": [{"id": "countUp", "count": [{"counter": "lights", "by": 1}],
//                        "play": [{"controller": "dancer", "clip": "spin"}]}],
//     "counters": [{"id": "lights", "start": 0, "offset": 0, "prefix": "", "suffix": "",
//                   "position": [x, y], "fontSize": 40,
//                   "events": [{"min": 3, "max": 3, "trigger": "flash"}]}],
//     "timeTriggers": [{"time": 4.0, "triggers": ["flash", "countUp"], "random": 0}],
//     "scaleTicks": [{"image": "icons/x", "position": [x, y], "scale": [1, 1],
//                     "pulseScale": [1.2, 1.2], "time": 0.2, "order": 0}],
//     "clipTriggers": [{"id": "hop", "random": 0, "pieces": [PIECE]}],
//     "soundTriggers": [{"id": "ding", "sounds": ["Audio/se_bt_ok"]}],
//     "animationControllers": [{"id": "dancer", "clips": ["wave", "spin"], PIECE's keys}],
//     "spectrum": {"cubes": 32, "position": [x, y], "spacing": 0.2, "width": 0.15,
//                  "height": 4, "color": "#rrggbbaa", "order": 0}
//   }
//
// where PIECE is {"image": "icons/x", "animator": "anims/x", "position": [x, y], "scale": [1, 1],
// "order": 0}: a picture played by an animator, whose frames name pictures of the content.
//
// Ids name the animation, logic, clip and sound triggers for the timed triggers and the
// counters' ranges; logic triggers count counters and play animation controllers by id (a
// play step without "clip" picks one of the controller's clips at random). A clip trigger plays
// its pieces' animators from the start, all of them or `random` of them; a sound trigger plays
// its sounds in order as effects. World units for the stage pieces; a counter's label sits
// on its own screen canvas, `position` in canvas units from the top centre (720 × 1280).
// A light is dark (`dim` of its alpha) until its trigger flashes it for `seconds`. Unknown ids
// and bad values are left out with a warning.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/image/Color.h"
#include "engine/render/sprites/Sprite.h"

namespace bb {

struct StageTriggers {
    struct Light {
        glm::vec2 position{0.f}, size{1.f};
        eng::Color color{1.f};
        int order = 0;
        float seconds = 0.3f;
        float dim = 0.f;  // the share of its alpha it keeps while dark
    };
    struct Animation {
        std::string id, triggerName;
        bool onBeat = false;
        std::vector<Light> lights;
    };
    struct CountStep {
        std::string counter;
        float by = 1.f;
    };
    struct PlayStep {
        std::string controller, clip;  // no clip: a random one of the controller's
    };
    struct Logic {
        std::string id;
        std::vector<CountStep> count;
        std::vector<PlayStep> play;
    };
    struct Animated {
        std::shared_ptr<eng::Sprite> sprite;
        std::shared_ptr<eng::AnimatorController> animator;
        glm::vec2 position{0.f}, scale{1.f};
        int order = 0;
    };
    struct Clip {
        std::string id;
        int random = 0;
        std::vector<Animated> pieces;
    };
    struct Sound {
        std::string id;
        std::vector<std::shared_ptr<eng::AudioClip>> clips;
    };
    struct Controller {
        std::string id;
        Animated piece;
        std::vector<std::string> clips;  // states of the piece's animator
    };
    struct Range {
        float min = 0.f, max = 0.f;
        std::string trigger;
    };
    struct Counter {
        std::string id, prefix, suffix;
        float start = 0.f, offset = 0.f;
        glm::vec2 position{0.f, -120.f};
        int fontSize = 40;
        std::vector<Range> events;
    };
    struct Timed {
        float time = 0.f;
        std::vector<std::string> triggers;
        int random = 0;
    };
    struct ScaleTick {
        std::shared_ptr<eng::Sprite> sprite;
        glm::vec2 position{0.f}, scale{1.f}, pulseScale{1.2f};
        float time = 0.5f;
        int order = 0;
    };
    struct Spectrum {
        int cubes = 32;
        glm::vec2 position{0.f};
        float spacing = 0.2f, width = 0.15f, height = 4.f;
        eng::Color color{1.f};
        int order = 0;
    };

    std::vector<Animation> animations;
    std::vector<Logic> logics;
    std::vector<Counter> counters;
    std::vector<Timed> timed;
    std::vector<ScaleTick> scaleTicks;
    std::vector<Clip> clipTriggers;
    std::vector<Sound> sounds;
    std::vector<Controller> controllers;
    std::optional<Spectrum> spectrum;

    // Null when the stage has no "triggers" object.
    static std::shared_ptr<const StageTriggers> Read(const nlohmann::json& stage, const std::string& stagePath);
    // Builds them under `stage`; objects that follow the beat are added to `ticks`.
    void Build(eng::GameObject& stage, std::vector<eng::Ref<eng::GameObject>>& ticks) const;
};

}  // namespace bb
