/*
 * Turns the "triggers" object of a stage's JSON into live scene objects in two steps. Read checks
 * the values, loads pictures, animators and sounds, and returns a plain description; entries still
 * refer to each other by text id. Build creates the objects under one root and resolves those ids,
 * which is why its sections run in a fixed order: what is named has to be built before what names
 * it. Most bad content costs a log line and the entry or value concerned, while the rest of the
 * stage still loads.
 */
#include "game/music/triggers/StageTriggers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioAnalysis.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/text/Text.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/music/triggers/AnimationClipTrigger.h"
#include "game/music/triggers/AnimationController.h"
#include "game/music/triggers/AnimationTrigger.h"
#include "game/music/triggers/GameCounter.h"
#include "game/music/triggers/ImageScaleTick.h"
#include "game/music/triggers/LogicTrigger.h"
#include "game/music/triggers/PlaySoundTrigger.h"
#include "game/music/triggers/SpectrumEffects.h"
#include "game/music/triggers/TimeMusicTrigger.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

using nlohmann::json;

constexpr float kMaxSongSeconds = 3600.f;
constexpr float kMaxWorldUnits = 100.f;
// At this size a float still holds whole numbers exactly, so counting by 1 does not lose steps.
constexpr float kMaxCount = 1e6f;

// A value outside lo to hi is replaced by def, not moved to the nearer limit: a light's "seconds"
// of 20, allowed 0.02 to 10, becomes 0.3. The test is written as "inside the range", so NaN fails
// it and also gives def. def itself is not checked, so callers pass one that lies within their
// limits.
float Bounded(const json& j, const char* key, float def, float lo, float hi, const std::string& where) {
    const float v = StageContent::Float(j, key, def);
    if (v >= lo && v <= hi) return v;
    eng::Log::Warning(where + " :: " + key + " must be " + std::to_string(lo) + " to " + std::to_string(hi));
    return def;
}

eng::Color ColorOf(const json& j, const char* key, eng::Color def, const std::string& where) {
    const std::string text = StageContent::Text(j, key);
    // An empty text takes the default without a log line; the warning is kept for text that does
    // not parse as a colour.
    if (text.empty()) return def;
    if (auto c = eng::ParseHtmlColor(text)) return *c;
    eng::Log::Warning(where + " :: not a colour :: " + text);
    return def;
}

// The list under `key`, each object given to `read` with its place for the log lines.
template <class F>
void EachObject(const json& j, const char* key, const std::string& stagePath, F read) {
    auto it = j.find(key);
    // A missing list is normal, since each section is optional, and passes silently; a value of
    // the wrong type is logged.
    if (it == j.end()) return;
    const std::string where = "Stage " + stagePath + " :: triggers." + key;
    if (!it->is_array()) {
        eng::Log::Warning(where + " :: not a list, left out");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        // The index is the place in the JSON list, with skipped entries counted, so the third
        // counter is logged as triggers.counters[2] even if the first two were left out.
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (e.is_object()) {
            read(e, at);
        } else {
            eng::Log::Warning(at + " :: not an object, left out");
        }
    }
}

// Plain squares of one world unit (4 px at 4 px per unit), sized by their objects.
struct Squares {
    std::shared_ptr<eng::Sprite> white, cube;
    Squares()
        : white(Make(0xffffffffu, {0.5f, 0.5f}, "trigger-white")),

          cube(Make(0xffffffffu, {0.5f, 0.f}, "trigger-cube")) {}  // stands on its base
    static std::shared_ptr<eng::Sprite> Make(std::uint32_t packedRgba, glm::vec2 pivot, const std::string& name) {
        return eng::Sprite::Create(eng::Texture::Solid(4, 4, packedRgba, name), {0, 0, 4, 4}, pivot, 4.f, name);
    }
};

// Dark (`dim` of its colour's alpha), and lit for `seconds` each time trigger `name` is set.
std::shared_ptr<eng::AnimatorController> LightController(const std::string& name, float seconds, float dim,
                                                         const Squares& squares) {
    json states = json::array();
    states.push_back({{"name", "dark"}, {"frames", {"dark"}}, {"loop", true}});
    // One frame at 1 / seconds frames per second lasts exactly that long: 0.5 gives a rate of 2.
    // The division relies on Read keeping seconds at 0.02 or more.
    states.push_back({{"name", "lit"}, {"frames", {"lit"}}, {"frameRate", 1.f / seconds}, {"loop", false}});
    json transitions = json::array();
    // The braces matter: nlohmann reads a list of pairs that start with a string as an object, so
    // the extra outer pair is what makes "conditions" a list holding one object. The same goes for
    // "parameters" below.
    transitions.push_back({{"from", "*"}, {"to", "lit"}, {"conditions", {{{"parameter", name}}}}});
    transitions.push_back({{"from", "lit"}, {"to", "dark"}});
    const json controller = {{"parameters", {{{"name", name}, {"type", "trigger"}}}},
                             {"defaultState", "dark"},
                             {"states", states},
                             {"transitions", transitions}};
    auto c = eng::AnimatorController::FromJson(controller.dump(), "light-" + name);
        // The alpha goes into the top byte over white: a dim of 0.5 gives 127.5, rounded to 128,
        // and so 0x80ffffff. Read keeps dim within 0 to 1, so the result fits in the byte.
        const auto alpha = static_cast<std::uint32_t>(std::lround(dim * 255.f));
    // The keys must match the frame names in the states above. The dark sprite is made for each
    // light because dim differs between them, while the lit one is shared.
    if (c) c->SetSprites({{"dark", Squares::Make((alpha << 24) | 0xffffffu, {0.5f, 0.5f}, "trigger-dark")}, {"lit", squares.white}});
    return c;
}

// Null both for an empty name and for a picture that cannot be loaded, but only the second is
// logged. The name comes without its ".png".
std::shared_ptr<eng::Sprite> Picture(const std::string& image, const std::string& where) {
    if (image.empty()) return nullptr;
    std::optional<std::filesystem::path> file = eng::Resources::FindFile(image + ".png");
    std::shared_ptr<eng::Texture> texture = file ? eng::Texture::Load(*file) : nullptr;
    if (!texture) {
        eng::Log::Warning(where + " :: picture not found :: " + image);
        return nullptr;
    }
    return eng::Sprite::Whole(texture);
}

// The same lookup without the log line, for frame names: ReadPiece tries each of them as a picture
// and simply leaves out those that give null.
std::shared_ptr<eng::Sprite> QuietPicture(const std::string& image) {
    std::optional<std::filesystem::path> file = eng::Resources::FindFile(image + ".png");
    std::shared_ptr<eng::Texture> texture = file ? eng::Texture::Load(*file) : nullptr;
    return texture ? eng::Sprite::Whole(texture) : nullptr;
}

// A picture and its own copy of an animator whose frames show the content's pictures of their
// names. Without an animator there is nothing to play: left out.
std::optional<StageTriggers::Animated> ReadPiece(const json& e, const std::string& at,
                                              std::map<std::string, std::shared_ptr<eng::Sprite>>& pictures) {
    StageTriggers::Animated p;
    const std::string image = StageContent::Text(e, "image");
    p.sprite = Picture(image, at);
    // Unlike Bounded, a clamp keeps the nearest allowed value and logs nothing: a position of
    // (150, -3) becomes (100, -3). Scale may be negative within the same limits.
    p.position = glm::clamp(StageContent::Vec2(e, "position", {0.f, 0.f}), glm::vec2(-kMaxWorldUnits), glm::vec2(kMaxWorldUnits));
    p.scale = glm::clamp(StageContent::Vec2(e, "scale", {1.f, 1.f}), glm::vec2(-kMaxWorldUnits), glm::vec2(kMaxWorldUnits));
    p.order = StageContent::Int(e, "order", 0);
    const std::string anim = StageContent::Text(e, "animator");
    if (anim.empty()) {
        eng::Log::Warning(at + " :: needs an \"animator\", left out");
        return std::nullopt;
    }
    std::shared_ptr<eng::AnimatorController> loaded = eng::AnimatorController::Load(anim);
    // A missing picture leaves the piece in place with a null sprite, but a missing or empty
    // animator drops it, so a returned piece has a controller with at least one state.
    if (!loaded || loaded->states.empty()) {
        eng::Log::Warning(at + " :: animator not found :: " + anim + ", left out");
        return std::nullopt;
    }
    // SetSprites below changes the controller it is called on. Working on a copy keeps this
    // piece's pictures out of the loaded controller and out of other pieces that use the same
    // animator.
    auto own = std::make_shared<eng::AnimatorController>(*loaded);
    std::map<std::string, std::shared_ptr<eng::Sprite>> sprites;
    // Entered first, so a frame named like the piece's own image uses the sprite already loaded
    // and is skipped in the loop.
    if (p.sprite) sprites[image] = p.sprite;
    for (const eng::AnimatorState& state : own->states)
        for (const std::string& frame : state.frames) {
            if (sprites.count(frame)) continue;
            auto known = pictures.find(frame);
            // A null result is stored too, so a frame name without a picture is searched for on
            // disk once per Read, however many pieces use it.
            if (known == pictures.end()) known = pictures.emplace(frame, QuietPicture(frame)).first;
            if (known->second) sprites[frame] = known->second;
        }
    own->SetSprites(std::move(sprites));
    p.animator = std::move(own);
    return p;
}

std::shared_ptr<eng::AudioClip> ReadSound(const std::string& path, const std::string& at) {
    std::optional<std::filesystem::path> file = eng::Resources::FindFile(path, {".mp3", ".wav"});
    std::shared_ptr<eng::AudioClip> clip = file ? eng::AudioClip::LoadFile(*file) : nullptr;
    if (!clip) eng::Log::Warning(at + " :: sound not found :: " + path);
    return clip;
}

bool HasState(const eng::AnimatorController& c, const std::string& name) {
    return std::any_of(c.states.begin(), c.states.end(), [&name](const eng::AnimatorState& s) { return s.name == name; });
}

// The sprite may be null, as for an animated piece without an image of its own: the renderer is
// added all the same. Position and scale are set before the object is returned, so components the
// caller adds afterwards find them in place.
eng::GameObject* Piece(const std::string& name, eng::GameObject& parent, glm::vec2 position, glm::vec2 scale,
                       std::shared_ptr<eng::Sprite> sprite, eng::Color color, int order) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    go->transform().setLocalPosition({position, 0.f});
    go->transform().setLocalScale({scale, 1.f});
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = color;
    r->sortingOrder = order;
    return go;
}

}  // namespace

// Returns null when the stage has no "triggers" object, and otherwise a description whose lists
// may be empty. Ids are not resolved here, so an entry may name another that stands later in the
// JSON; unknown names are reported by Build.
std::shared_ptr<const StageTriggers> StageTriggers::Read(const json& stage, const std::string& stagePath) {
    auto found = stage.find("triggers");
    if (found == stage.end()) return nullptr;
    if (!found->is_object()) {
        eng::Log::Warning("Stage " + stagePath + " :: triggers :: not an object, left out");
        return nullptr;
    }
    const json& j = *found;
    auto out = std::make_shared<StageTriggers>();

    EachObject(j, "animationTriggers", stagePath, [&](const json& e, const std::string& at) {
        Animation a;
        a.id = StageContent::Text(e, "id");
        a.triggerName = StageContent::Text(e, "triggerName");
        a.onBeat = StageContent::Bool(e, "onBeat", false);
        // The name is required because it is used twice: it is the parameter in each light's
        // controller and the trigger that AnimationTrigger sets on them.
        if (a.triggerName.empty()) {
            eng::Log::Warning(at + " :: needs a \"triggerName\", left out");
            return;
        }
        EachObject(e, "lights", stagePath, [&](const json& l, const std::string& lightAt) {
            Light light;
            light.position = StageContent::Vec2(l, "position", {0.f, 0.f});
            // A negative size becomes 0 and one above 100 becomes 100; neither is logged.
            light.size = glm::clamp(StageContent::Vec2(l, "size", {1.f, 1.f}), glm::vec2(0.f), glm::vec2(kMaxWorldUnits));
            light.color = ColorOf(l, "color", light.color, lightAt);
            light.order = StageContent::Int(l, "order", 0);
            light.seconds = Bounded(l, "seconds", 0.3f, 0.02f, 10.f, lightAt);
            light.dim = Bounded(l, "dim", 0.f, 0.f, 1.f, lightAt);
            a.lights.push_back(light);
        });
        out->animations.push_back(std::move(a));
    });
    EachObject(j, "logicTriggers", stagePath, [&](const json& e, const std::string& at) {
        Logic logic;
        logic.id = StageContent::Text(e, "id");
        EachObject(e, "count", stagePath, [&](const json& c, const std::string& stepAt) {
            CountStep step;
            step.counter = StageContent::Text(c, "counter");
            step.by = Bounded(c, "by", 1.f, -kMaxCount, kMaxCount, stepAt);
            logic.count.push_back(std::move(step));
        });
        EachObject(e, "play", stagePath, [&](const json& c, const std::string& stepAt) {
            PlayStep step;
            step.controller = StageContent::Text(c, "controller");
            step.clip = StageContent::Text(c, "clip");
            // A step needs a controller, but an empty clip is kept on purpose: Build turns it into
            // a random pick from the controller's clips.
            if (step.controller.empty()) {
                eng::Log::Warning(stepAt + " :: needs a \"controller\", left out");
                return;
            }
            logic.play.push_back(std::move(step));
        });
        if (logic.id.empty()) eng::Log::Warning(at + " :: has no \"id\": nothing can fire it");
        out->logics.push_back(std::move(logic));
    });
    EachObject(j, "counters", stagePath, [&](const json& e, const std::string& at) {
        Counter c;
        c.id = StageContent::Text(e, "id");
        c.prefix = StageContent::Text(e, "prefix");
        c.suffix = StageContent::Text(e, "suffix");
        c.start = Bounded(e, "start", 0.f, -kMaxCount, kMaxCount, at);
        c.offset = Bounded(e, "offset", 0.f, -kMaxCount, kMaxCount, at);
        c.position = StageContent::Vec2(e, "position", c.position);
        c.fontSize = std::clamp(StageContent::Int(e, "fontSize", 40), 8, 200);
        // The order of the ranges is kept and has meaning, since GameCounter stops at the first
        // one that holds the count. A narrow range has to stand before a wide one that covers it.
        EachObject(e, "events", stagePath, [&](const json& r, const std::string& rangeAt) {
            Range range;
            range.min = Bounded(r, "min", 0.f, -kMaxCount, kMaxCount, rangeAt);
            range.max = Bounded(r, "max", 0.f, -kMaxCount, kMaxCount, rangeAt);
            range.trigger = StageContent::Text(r, "trigger");
            c.events.push_back(std::move(range));
        });
        out->counters.push_back(std::move(c));
    });
    EachObject(j, "timeTriggers", stagePath, [&](const json& e, const std::string& at) {
        Timed t;
        t.time = Bounded(e, "time", 0.f, 0.f, kMaxSongSeconds, at);
        t.triggers = StageContent::Texts(e, "triggers");
        t.random = std::clamp(StageContent::Int(e, "random", 0), 0, 1000);
        out->timed.push_back(std::move(t));
    });
    EachObject(j, "scaleTicks", stagePath, [&](const json& e, const std::string& at) {
        ScaleTick s;
        s.sprite = Picture(StageContent::Text(e, "image"), at);
        // Without a picture there is nothing to pulse. Picture has already logged a name that
        // could not be loaded.
        if (!s.sprite) return;
        s.position = StageContent::Vec2(e, "position", {0.f, 0.f});
        s.scale = StageContent::Vec2(e, "scale", {1.f, 1.f});
        // pulseScale is the scale reached at the peak, not a factor. Its default is taken from the
        // entry's own scale: (2, 1) swells to (2.4, 1.2).
        s.pulseScale = StageContent::Vec2(e, "pulseScale", s.scale * 1.2f);
        s.time = Bounded(e, "time", 0.5f, 0.01f, 10.f, at);
        s.order = StageContent::Int(e, "order", 0);
        out->scaleTicks.push_back(std::move(s));
    });
    // Frame pictures shared by the clip triggers and animation controllers of this stage. The map
    // ends with Read; the sprites live on in the controllers that hold them.
    std::map<std::string, std::shared_ptr<eng::Sprite>> pictures;
    EachObject(j, "clipTriggers", stagePath, [&](const json& e, const std::string& at) {
        Clip c;
        c.id = StageContent::Text(e, "id");
        // 0 plays all the pieces, because AnimationClipTrigger treats numbers below 1 that way. A
        // negative number is clamped to 0 and so means the same.
        c.random = std::clamp(StageContent::Int(e, "random", 0), 0, 1000);
        EachObject(e, "pieces", stagePath, [&](const json& p, const std::string& pieceAt) {
            if (auto piece = ReadPiece(p, pieceAt, pictures)) c.pieces.push_back(std::move(*piece));
        });
        // Bad pieces have been dropped one by one with their own log lines; the trigger goes only
        // when none is left.
        if (c.pieces.empty()) {
            eng::Log::Warning(at + " :: no piece to play, left out");
            return;
        }
        out->clipTriggers.push_back(std::move(c));
    });
    EachObject(j, "soundTriggers", stagePath, [&](const json& e, const std::string& at) {
        Sound sound;
        sound.id = StageContent::Text(e, "id");
        for (const std::string& path : StageContent::Texts(e, "sounds"))
            if (auto clip = ReadSound(path, at)) sound.clips.push_back(std::move(clip));
        // As with the pieces above, one missing sound does not cost the others: the clips that
        // loaded keep their order.
        if (sound.clips.empty()) {
            eng::Log::Warning(at + " :: no sound to play, left out");
            return;
        }
        out->sounds.push_back(std::move(sound));
    });
    EachObject(j, "animationControllers", stagePath, [&](const json& e, const std::string& at) {
        Controller c;
        c.id = StageContent::Text(e, "id");
        std::optional<Animated> piece = ReadPiece(e, at, pictures);
        if (!piece) return;
        c.piece = std::move(*piece);
        for (const std::string& clip : StageContent::Texts(e, "clips")) {
            // Checked on c.piece, since piece has been moved from. A clip is the name of a state
            // in the animator, so a name without a state is left out here and can't come up in a
            // random pick.
            if (HasState(*c.piece.animator, clip))
                c.clips.push_back(clip);
            else
                eng::Log::Warning(at + " :: the animator has no clip named :: " + clip);
        }
        if (c.id.empty()) eng::Log::Warning(at + " :: has no \"id\": nothing can play it");
        out->controllers.push_back(std::move(c));
    });
    if (auto it = j.find("spectrum"); it != j.end()) {
        const std::string at = "Stage " + stagePath + " :: triggers.spectrum";
        if (!it->is_object()) {
            eng::Log::Warning(at + " :: not an object, left out");
        } else {
            Spectrum s;
            // Cube i follows band i, so more cubes than the analysis has bands would leave some
            // without a value.
            s.cubes = std::clamp(StageContent::Int(*it, "cubes", 32), 1, eng::AudioAnalysis::kBands);
            s.position = StageContent::Vec2(*it, "position", {0.f, 0.f});
            s.spacing = Bounded(*it, "spacing", 0.2f, 0.f, kMaxWorldUnits, at);
            s.width = Bounded(*it, "width", 0.15f, 0.f, kMaxWorldUnits, at);
            s.height = Bounded(*it, "height", 4.f, 0.f, kMaxWorldUnits, at);
            s.color = ColorOf(*it, "color", s.color, at);
            s.order = StageContent::Int(*it, "order", 0);
            out->spectrum = s;
        }
    }
    return out;
}

// Creates the objects under a new "Triggers" child of the stage and appends those that act on the
// beat to ticks, without clearing it. The description itself is not changed. The sections depend
// on their order: counters and animation controllers before the logic triggers that use them, and
// ranges and time triggers after everything they can name.
void StageTriggers::Build(eng::GameObject& stage, std::vector<eng::Ref<eng::GameObject>>& ticks) const {
    eng::GameObject* root = eng::GameObject::Create("Triggers", &stage);
    const Squares squares;
    std::map<std::string, eng::Ref<DoTrigger>> byId;
    // Ids are shared by the trigger kinds. If two entries have the same id, the one built later
    // replaces the earlier: a sound trigger takes the name from an animation trigger. Entries
    // without an id are still built but can't be looked up.
    const auto remember = [&byId](const std::string& id, DoTrigger* trigger) {
        if (!id.empty()) byId[id] = trigger;
    };
    // An unknown id is logged and gives an empty Ref, so callers have to cope with one. It sees
    // just what has been remembered so far, so it is first used after the logic triggers are
    // built.
    const auto find = [&byId](const std::string& id) -> eng::Ref<DoTrigger> {
        auto it = byId.find(id);
        if (it != byId.end()) return it->second;
        eng::Log::Warning("Stage triggers :: no trigger named :: " + id);
        return {};
    };

    // Counters first: the logic triggers count them, and their ranges fire the others.
    std::map<std::string, eng::Ref<GameCounter>> countersById;
    // Kept in step with counters, index by index, for linking the ranges later. The map can't
    // serve for that, since ids may be empty or repeated.
    std::vector<GameCounter*> builtCounters;
    if (!counters.empty()) {
        eng::GameObject* canvas = eng::GameObject::Create("CounterCanvas", root);
        auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
        scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {720.f, 1280.f};
        scaler->matchWidthOrHeight = 1.f;
        canvas->AddComponent<eng::Canvas>()->sortingOrder = -1;  // under the HUD
        for (const Counter& c : counters) {
            eng::GameObject* holder =
                UiHelper::Place(canvas, "Counter-" + c.id, {0.5f, 1.f}, c.position, {600.f, c.fontSize * 1.5f})->gameObject();
            auto* counter = holder->AddComponent<GameCounter>();
            counter->counterID = c.id;
            counter->prefixCounterText = c.prefix;
            counter->afterFixCounterText = c.suffix;
            counter->offsetCountDisplay = c.offset;
            counter->counterText = UiHelper::Label(holder, "Text", "", c.fontSize);
            counter->counterText->bold = true;
            // SetCount, not Count, so the start value is shown without firing a range. It comes
            // after the label, prefix, suffix and offset because it builds the text from them.
            counter->SetCount(c.start);
            if (!c.id.empty()) countersById[c.id] = counter;
            builtCounters.push_back(counter);
        }
    }

    for (size_t i = 0; i < animations.size(); ++i) {
        const Animation& a = animations[i];
        eng::GameObject* go = eng::GameObject::Create("AnimationTrigger-" + a.id, root);
        // AnimationTick derives from AnimationTrigger, so both kinds are filled in the same way
        // through the base pointer.
        AnimationTrigger* trigger = a.onBeat ? go->AddComponent<AnimationTick>() : go->AddComponent<AnimationTrigger>();
        trigger->triggerName = a.triggerName;
        for (size_t k = 0; k < a.lights.size(); ++k) {
            const Light& l = a.lights[k];
            eng::GameObject* light = Piece("Light" + std::to_string(k), *go, l.position, l.size, squares.white, l.color, l.order);
            auto* animator = light->AddComponent<eng::Animator>();
            // The controller gets the trigger's own name as its parameter; without it
            // AnimationTrigger would pass this light over. Each light has its own controller
            // because seconds and dim differ.
            animator->SetController(LightController(a.triggerName, l.seconds, l.dim, squares));
            trigger->animators.emplace_back(animator);
        }
        if (a.onBeat) ticks.emplace_back(go);
        remember(a.id, trigger);
    }
    // A picture that plays its own animator.
    const auto place = [](const std::string& name, eng::GameObject& parent, const Animated& a) {
        eng::GameObject* go = Piece(name, parent, a.position, a.scale, a.sprite, eng::Colors::White, a.order);
        auto* animator = go->AddComponent<eng::Animator>();
        animator->SetController(a.animator);
        return animator;
    };
    // Kept apart from byId because these are not triggers: a range or a time trigger reaches them
    // through a logic trigger's play step.
    std::map<std::string, eng::Ref<AnimationController>> controllersById;
    for (const Controller& c : controllers) {
        eng::Animator* animator = place("AnimationController-" + c.id, *root, c.piece);
        auto* controller = animator->gameObject()->AddComponent<AnimationController>();
        controller->animationClips = c.clips;
        if (!c.id.empty()) controllersById[c.id] = controller;
    }
    for (const Clip& c : clipTriggers) {
        eng::GameObject* go = eng::GameObject::Create("AnimationClipTrigger-" + c.id, root);
        auto* trigger = go->AddComponent<AnimationClipTrigger>();
        trigger->numAnimationRandom = c.random;
        for (size_t k = 0; k < c.pieces.size(); ++k)
            trigger->animations.emplace_back(place("Piece" + std::to_string(k), *go, c.pieces[k]));
        remember(c.id, trigger);
    }
    for (const Sound& sound : sounds) {
        auto* trigger = eng::GameObject::Create("PlaySoundTrigger-" + sound.id, root)->AddComponent<PlaySoundTrigger>();
        trigger->listAudioClip = sound.clips;
        remember(sound.id, trigger);
    }
    for (const Logic& logic : logics) {
        auto* trigger = eng::GameObject::Create("LogicTrigger-" + logic.id, root)->AddComponent<LogicTrigger>();
        for (const PlayStep& step : logic.play) {
            auto it = controllersById.find(step.controller);
            if (it == controllersById.end()) {
                eng::Log::Warning("Stage triggers :: no animation controller named :: " + step.controller);
                continue;
            }
            const auto& clips = it->second->animationClips;
            // An empty clip passes this check and means a random one. A named clip has to be among
            // those Read accepted, or the step is dropped.
            if (!step.clip.empty() && std::find(clips.begin(), clips.end(), step.clip) == clips.end()) {
                eng::Log::Warning("Stage triggers :: animation controller " + step.controller + " has no clip :: " + step.clip);
                continue;
            }
            // The Ref and the clip name are captured by value, since the action runs long after
            // this loop's variables are gone. The Ref is tested on each run.
            trigger->OnTrigger.push_back([controller = it->second, clip = step.clip] {
                if (!controller) return;
                if (clip.empty())
                    controller->PlayRandomAnimation();
                else
                    controller->PlayAnimation(clip);
            });
        }
        // Count actions are added after the play actions, so one firing starts its animations
        // first and then counts. Counting comes last because it may fire further triggers through
        // a counter's ranges.
        for (const CountStep& step : logic.count) {
            auto it = countersById.find(step.counter);
            if (it == countersById.end()) {
                eng::Log::Warning("Stage triggers :: no counter named :: " + step.counter);
                continue;
            }
            trigger->OnTrigger.push_back([counter = it->second, by = step.by] {
                if (counter) counter->Count(by);
            });
        }
        remember(logic.id, trigger);
    }
    // Logic triggers count counters, and counter ranges fire logic triggers. Linking the ranges
    // only now breaks that circle: both sides exist. A range whose trigger is unknown is still
    // added, and a count that falls in it fires nothing and looks no further.
    for (size_t i = 0; i < counters.size(); ++i)
        for (const Range& r : counters[i].events)
            builtCounters[i]->listEvents.push_back({r.min, r.max, find(r.trigger)});
    for (size_t i = 0; i < timed.size(); ++i) {
        auto* trigger = eng::GameObject::Create("TimeMusicTrigger" + std::to_string(i), root)->AddComponent<TimeMusicTrigger>();
        trigger->timeTrigger = timed[i].time;
        trigger->numTriggerRandom = timed[i].random;
        // Unknown ids are left out after find has logged them, and the others keep their order.
        // Time triggers are not remembered, so no other entry can name them.
        for (const std::string& id : timed[i].triggers)
            if (eng::Ref<DoTrigger> t = find(id)) trigger->listTrigger.push_back(t);
    }
    for (size_t i = 0; i < scaleTicks.size(); ++i) {
        const ScaleTick& s = scaleTicks[i];
        // The scale has to be on the object before ImageScaleTick is added, because that component
        // takes its base scale from the transform when it is enabled or starts.
        eng::GameObject* go = Piece("ScaleTick" + std::to_string(i), *root, s.position, s.scale, s.sprite, eng::Colors::White, s.order);
        auto* tick = go->AddComponent<ImageScaleTick>();
        tick->scale = s.pulseScale;
        // This is the length of each half: 0.5 swells for half a second and settles for another,
        // one second in all.
        tick->time = s.time;
        ticks.emplace_back(go);
    }
    if (spectrum) {
        const Spectrum& s = *spectrum;
        eng::GameObject* go = eng::GameObject::Create("SpectrumEffects", root);
        go->transform().setLocalPosition({s.position, 0.f});
        // The analysis of what plays: one per scene is enough for every effect.
        if (!eng::FindObjectOfType<eng::AudioAnalysis>(true)) go->AddComponent<eng::AudioAnalysis>();
        // Added after the analysis has been made sure of, because SpectrumEffects looks it up in
        // Start and stays unsubscribed if it finds none.
        auto* effect = go->AddComponent<SpectrumEffects>();
        effect->width = s.width;
        effect->height = s.height;
        // The row runs to the right from the spectrum's position, which is the first cube's place,
        // not the middle: with a spacing of 0.2, cube 5 stands at x = 1. Cubes begin with height 0
        // and rise as spectrums arrive.
        for (int i = 0; i < s.cubes; ++i) {
            // Cubes stand on their base, so they grow upwards.
            eng::GameObject* cube = Piece("Cube" + std::to_string(i), *go, {s.spacing * static_cast<float>(i), 0.f},
                                          {s.width, 0.f}, squares.cube, s.color, s.order);
            // Added in band order, since the index in this list selects the band.
            effect->cubeList.emplace_back(cube);
        }
    }
}

}  // namespace bb
