/*
 * Reads a character's JSON description and sprite atlas into shared data, and makes singers from
 * it. FromJson checks the fields and hands the atlas to BuildController, which groups frames into
 * poses and turns them into animator states, triggers and speed parameters. Those parameter names
 * are the ones Character sets at play time, so both sides must change together. Instantiate then
 * builds a sleeping object, fills in the singer's fields and clip lengths from the data and the
 * shared controller, and wakes it if asked.
 */
#include "game/battle/stage/characters/CharacterData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/StageContent.h"

namespace bb {

namespace {

// Faster than any screen shows; a rate much past it only breaks the frame arithmetic.
constexpr float kMaxFrameRate = 240.f;

std::shared_ptr<CharacterData> LoadFromResources(const std::string& path) {
    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    if (!text) return nullptr;
    return CharacterData::FromJson(*text, path);
}

eng::AnimatorParameter Trigger(std::string name) {
    eng::AnimatorParameter p;
    p.name = std::move(name);
    p.type = eng::AnimatorParameterType::Trigger;
    return p;
}

eng::AnimatorParameter Speed(std::string name) {
    eng::AnimatorParameter p;
    p.name = std::move(name);
    p.type = eng::AnimatorParameterType::Float;
    p.defaultFloat = 1.f;
    return p;
}

// A named parameter makes the transition wait for that trigger; an empty one makes it fire when
// the state has played out. The lane poses pass an empty `from`, which ties them to no particular
// source state.
eng::AnimatorTransition On(std::string from, std::string to, std::string parameter) {
    eng::AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    if (!parameter.empty()) t.conditions.push_back({std::move(parameter), eng::AnimatorConditionMode::If, 0.f});
    else t.hasExitTime = true;  // leaves at the end of the state
    return t;
}

}  // namespace

std::shared_ptr<const CharacterData> CharacterData::Load(std::string_view path) {
    // Registering on each call, ahead of the load, means that no separate start-up step has to
    // come first.
    eng::Resources::RegisterLoader<CharacterData>(&LoadFromResources);
    return eng::Resources::Load<CharacterData>(path);
}

// Returns null when the text does not parse as an object, the atlas is not named, or the atlas has
// no texture or no frames. Other fields are optional and fall back to defaults, so a bad colour
// does not cost the whole character.
std::shared_ptr<CharacterData> CharacterData::FromJson(std::string_view text, const std::string& path) {
    std::optional<nlohmann::json> parsed = StageContent::ParseObject(text, path);
    if (!parsed) return nullptr;
    const nlohmann::json& j = *parsed;
    auto data = std::make_shared<CharacterData>();
    data->path = path;
    const std::string atlasPath = StageContent::Text(j, "atlas");
    if (atlasPath.empty()) {
        eng::Log::Error("Character without an atlas :: " + path);
        return nullptr;
    }
    data->atlas = VoxSpriteConverter::LoadAtlas(atlasPath);
    if (!data->atlas.texture || data->atlas.sprites.empty()) {
        eng::Log::Error("Character atlas has no frames :: " + path + " :: " + atlasPath);
        return nullptr;
    }
    data->frameRate = StageContent::Float(j, "frameRate", 24.f);
    // Written as a negated test so that NaN also falls back to 24, along with zero and negative
    // rates. A rate of -5 becomes 24, and 1000 is cut to 240 below.
    if (!(data->frameRate > 0.f)) data->frameRate = 24.f;
    if (data->frameRate > kMaxFrameRate) {
        eng::Log::Warning("Character frame rate past " + std::to_string(static_cast<int>(kMaxFrameRate)) +
                          ", using it :: " + path);
        data->frameRate = kMaxFrameRate;
    }
    data->idleSpeedScale = StageContent::Float(j, "idleSpeedScale", 1.f);
    data->offsetShowCam = StageContent::Float(j, "offsetShowCam", 1.f);
    data->foot = StageContent::Vec2(j, "foot", {0.f, 0.f});
    // Focus stays unset when the key is missing, which differs from a focus at (0, 0): Instantiate
    // makes a focus object only when it is set.
    if (j.contains("focus")) data->focus = StageContent::Vec2(j, "focus", {0.f, 0.f});
    data->isPlayerTemplate = StageContent::Bool(j, "isPlayerTemplate", false);
    data->characterSelectionScale = StageContent::Float(j, "characterSelectionScale", 1.f);
    const float colorTime = StageContent::Float(j, "colorTime", 0.f);
    // Set before the colour is read, so the fade time holds even when the colour is missing or
    // unreadable.
    data->color.time = colorTime;
    if (std::string c = StageContent::Text(j, "color"); !c.empty()) {
        if (auto parsedColor = VOXColor::Parse(c, colorTime)) data->color = *parsedColor;
        else eng::Log::Warning("Character colour unreadable :: " + path + " :: " + c);
    }
    if (std::string c = StageContent::Text(j, "colorChangeWhenMiss"); !c.empty()) {
        if (auto miss = eng::ParseHtmlColor(c)) data->colorChangeWhenMiss = *miss;
        else eng::Log::Warning("Character miss colour unreadable :: " + path + " :: " + c);
    }
    data->tag = StageContent::Text(j, "tag");
    data->tags = StageContent::Texts(j, "tags");
    if (std::string c = StageContent::Text(j, "healthBarColor"); !c.empty()) {
        if (auto bar = eng::ParseHtmlColor(c)) {
            // The flag goes up only with a colour that parsed, so it never announces a custom bar
            // colour that was not read.
            data->isCustomHealthBarColor = true;
            data->healthBarColor = *bar;
        }
    }
    // Icon frames share the atlas with the poses. Their names are collected so that
    // BuildController does not turn them into animation states.
    std::vector<std::string> skip;
    if (std::string n = StageContent::Text(j, "icon"); !n.empty()) {
        data->icon = data->atlas.Find(n);
        skip.push_back(n);
    }
    if (std::string n = StageContent::Text(j, "iconDie"); !n.empty()) {
        data->iconDie = data->atlas.Find(n);
        skip.push_back(n);
    }
    data->controller = BuildController(data->atlas, data->frameRate, skip);
    data->controller->name = path;
    return data;
}

// Builds the animator from frame names alone: frames with the same pose name form one state, in
// atlas order. A pose the atlas lacks adds no state of its own, and its trigger is left out when
// no shared pose can stand in. Character tests for a trigger before setting it, so such gaps are
// harmless to the lane poses.
std::shared_ptr<eng::AnimatorController> CharacterData::BuildController(const SpriteAtlas& atlas, float frameRate,
                                                                        const std::vector<std::string>& skip) {
    // Poses in the order their first frame appears.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> frames;
    for (const auto& sprite : atlas.sprites) {
        if (!sprite || std::find(skip.begin(), skip.end(), sprite->name) != skip.end()) continue;
        std::string pose = StageContent::PoseOf(sprite->name);
        if (pose.empty()) continue;
        if (!frames.count(pose)) order.push_back(pose);
        frames[pose].push_back(sprite->name);
    }
    // Uses count because operator[] would insert an empty pose, and later checks would then find
    // it.
    auto has = [&](const std::string& pose) { return frames.count(pose) != 0; };

    auto c = std::make_shared<eng::AnimatorController>();
    // Takes the whole atlas, skipped icons included; of several sprites with one name, the first
    // is kept.
    std::map<std::string, std::shared_ptr<eng::Sprite>> sprites;
    for (const auto& sprite : atlas.sprites)
        if (sprite && !sprites.count(sprite->name)) sprites[sprite->name] = sprite;
    c->SetSprites(std::move(sprites));

    auto addState = [&](const std::string& name, const std::vector<std::string>& stateFrames, bool loop,
                        std::string speedParameter) {
        eng::AnimatorState s;
        s.name = name;
        s.frames = stateFrames;
        s.frameRate = frameRate;
        s.loop = loop;
        s.speedParameter = std::move(speedParameter);
        c->states.push_back(std::move(s));
    };
    const bool hasIdle = has("idle");
    // Without an idle pose no return transitions are made anywhere below and no default state is
    // named; Instantiate then takes the first state for its opening sprite.
    if (hasIdle) {
        addState("idle", frames["idle"], true, "IdleSpeed");
        c->defaultState = "idle";
        c->parameters.push_back(Trigger("Idle"));
        c->parameters.push_back(Speed("IdleSpeed"));
        // Every beat restarts the idle cycle.
        c->transitions.push_back(On("idle", "idle", "Idle"));
    }
    std::vector<std::string> generated;  // poses turned into lane states here
    // Only lanes 0..3 get parameters. For sung and held notes with ids 4..7,
    // Character::SetLaneTrigger falls back to the lane, so id 6 uses the triggers of lane 2.
    for (int lane = 0; lane < 4; ++lane) {
        const std::string laneName = kLaneNames[lane];
        const std::string i = std::to_string(lane);
        if (const std::string sing = "sing-" + laneName; has(sing)) {
            addState(sing, frames[sing], false, "");
            c->parameters.push_back(Trigger("Sing" + i));
            c->transitions.push_back(On("", sing, "Sing" + i));
            // With no parameter given, the pose returns to idle once its frames have played.
            if (hasIdle) c->transitions.push_back(On(sing, "idle", ""));
            generated.push_back(sing);
        }
        const std::string holdOwn = "hold-" + laneName;
        if (has(holdOwn) || has("hold")) {
            // Each lane has its own hold state so each can keep its own speed.
            addState(holdOwn, has(holdOwn) ? frames[holdOwn] : frames["hold"], true, "SingLongSpeed" + i);
            c->parameters.push_back(Trigger("SingLongStart" + i));
            c->parameters.push_back(Trigger("SingLongEnd" + i));
            c->parameters.push_back(Speed("SingLongSpeed" + i));
            c->transitions.push_back(On("", holdOwn, "SingLongStart" + i));
            // A hold loops, so it has no natural end; the end trigger is what takes it back to
            // idle.
            if (hasIdle) c->transitions.push_back(On(holdOwn, "idle", "SingLongEnd" + i));
            generated.push_back(holdOwn);
        }
        const std::string missOwn = "miss-" + laneName;
        if (has(missOwn) || has("miss")) {
            // A lane without its own miss pose points at the shared one. If only lane 0 has its
            // own, lanes 1 to 3 all lead to "miss", whose single state is added once in the last
            // loop rather than here for each lane.
            const std::string target = has(missOwn) ? missOwn : "miss";
            c->parameters.push_back(Trigger("MissNote" + i));
            c->transitions.push_back(On("", target, "MissNote" + i));
            if (has(missOwn)) {
                addState(missOwn, frames[missOwn], false, "");
                if (hasIdle) c->transitions.push_back(On(missOwn, "idle", ""));
                generated.push_back(missOwn);
            }
        }
    }
    // Idle already has its state, and the shared hold frames live on in the lane states, so
    // neither may be added again as a one-off clip.
    generated.push_back("idle");
    generated.push_back("hold");
    // The shared miss pose and every other pose: one-off clips that return to idle.
    for (const std::string& pose : order) {
        if (std::find(generated.begin(), generated.end(), pose) != generated.end()) continue;
        addState(pose, frames[pose], false, "");
        if (hasIdle) c->transitions.push_back(On(pose, "idle", ""));
    }
    return c;
}

Character* CharacterData::Instantiate(eng::GameObject* parent, bool active) const {
    // The object is named after the last part of the path: "chars/singer" gives "singer". Without
    // a slash, npos + 1 wraps to 0 and the whole path is used.
    eng::GameObject* go = eng::GameObject::Create(path.substr(path.find_last_of('/') + 1), parent);
    // Everything is set before the singer wakes.
    go->SetActive(false);
    auto* renderer = go->AddComponent<eng::SpriteRenderer>();
    if (controller && !controller->states.empty()) {
        const eng::AnimatorState& first =
            controller->states[static_cast<size_t>(std::max(0, controller->FindState(controller->defaultState)))];
        // Shows the first frame of the default state from the start, so the sprite is not empty
        // before the animator has run. An unknown default falls back to state 0, which exists
        // because the list was checked above.
        if (!first.frames.empty()) renderer->sprite = controller->FindSprite(first.frames.front());
    }
    auto* animator = go->AddComponent<eng::Animator>();
    animator->SetController(controller);
    eng::GameObject* footObject = eng::GameObject::Create("foot", go);
    footObject->transform().setLocalPosition({foot, 0.f});
    auto* character = go->AddComponent<Character>();
    character->animator = animator;
    character->characterId = path.substr(path.find_last_of('/') + 1);
    character->footTranform = footObject;
    if (focus) {
        eng::GameObject* focusObject = eng::GameObject::Create("focus", go);
        focusObject->transform().setLocalPosition({*focus, 0.f});
        character->focusCameraTranform = focusObject;
    }
    character->idleSpeedScale = idleSpeedScale;
    character->offsetShowCam = offsetShowCam;
    character->isPlayerTemplate = isPlayerTemplate;
    character->characterSelectionScale = characterSelectionScale;
    // Each singer gets its own copy, so a change to its tint cannot reach the shared data or other
    // singers.
    character->color = std::make_shared<VOXColor>(color);
    character->colorChangeWhenMiss = colorChangeWhenMiss;
    character->tag = tag;
    character->tags = tags;
    character->isCustomHealthBarColor = isCustomHealthBarColor;
    character->healthBarColor = healthBarColor;
    character->icon = icon;
    character->iconDie = iconDie;
    if (controller) {
        // Character::Idle divides these lengths by the beat to get its speeds. Slots for ids 4..7
        // stay empty, and so do those of lanes without a hold state; Idle skips the empty ones.
        if (int s = controller->FindState("idle"); s >= 0)
            character->idleClip = eng::AnimatorClipInfo{"idle", controller->states[static_cast<size_t>(s)].length()};
        for (int lane = 0; lane < 4; ++lane) {
            const std::string name = std::string("hold-") + kLaneNames[lane];
            if (int s = controller->FindState(name); s >= 0)
                character->singLongClip[static_cast<size_t>(lane)] =
                    eng::AnimatorClipInfo{name, controller->states[static_cast<size_t>(s)].length()};
        }
    }
    // Waking comes last because Awake reads the color set above and would put a default in its
    // place if it were missing. With active false the caller gets the singer still asleep.
    if (active) go->SetActive(true);
    return character;
}

}  // namespace bb
