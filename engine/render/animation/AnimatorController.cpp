/*
 * Turns JSON text into a shared AnimatorController and answers lookups on it. Load and LoadFile
 * differ only in where the text comes from and what name it gets; both end in FromJson. That reads
 * parameters first, then states, then the default state and transitions, because each later part
 * is checked by name against the earlier ones through FindParameter and FindState. Bad entries are
 * logged or passed over, while unreadable JSON or a lack of usable states gives null. Sprites stay
 * out of the parse: frames are kept as names and resolved through a provider set separately.
 */
#include "engine/render/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/FileIO.h"

namespace eng {
namespace {

using nlohmann::json;

// A plain pointer, so a message that starts with it needs a std::string on the other side of the
// +; two character pointers cannot be added.
const char* kWhere = "AnimatorController :: ";

std::optional<AnimatorParameterType> ParseType(const std::string& t) {
    if (t == "float") return AnimatorParameterType::Float;
    if (t == "int") return AnimatorParameterType::Int;
    if (t == "bool") return AnimatorParameterType::Bool;
    if (t == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

// A condition against the declared parameter types; nullopt (with the reason) when it cannot hold.
std::optional<AnimatorCondition> ParseCondition(const json& j, const AnimatorController& c, std::string& why) {
    // The contains test must come first: on a const json, operator[] with an absent key is
    // undefined rather than an error.
    if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string()) {
        why = "a condition needs a \"parameter\"";
        return std::nullopt;
    }
    AnimatorCondition cond;
    cond.parameter = j["parameter"].get<std::string>();
    int index = c.FindParameter(cond.parameter);
    if (index < 0) {
        why = "unknown parameter " + cond.parameter;
        return std::nullopt;
    }
    AnimatorParameterType type = c.parameters[static_cast<size_t>(index)].type;
    // Shared by "greater" and "less". The threshold is a float even for an int parameter, so
    // {"parameter": "combo", "greater": 9} is stored as Greater with 9.0. Call it only once the
    // key is known to exist, since it indexes j directly.
    auto numeric = [&](const char* key, AnimatorConditionMode mode) -> std::optional<AnimatorCondition> {
        if (!j[key].is_number() || (type != AnimatorParameterType::Float && type != AnimatorParameterType::Int)) {
            why = std::string("\"") + key + "\" needs a number and a float or int parameter: " + cond.parameter;
            return std::nullopt;
        }
        cond.mode = mode;
        cond.threshold = j[key].get<float>();
        return cond;
    };
    // The first key found decides, in the order greater, less, equals. One condition therefore
    // holds one comparison, and a range such as 2 to 5 takes two conditions in the transition's
    // list.
    if (j.contains("greater")) return numeric("greater", AnimatorConditionMode::Greater);
    if (j.contains("less")) return numeric("less", AnimatorConditionMode::Less);
    if (j.contains("equals")) {
        const json& v = j["equals"];
        if (type == AnimatorParameterType::Bool && v.is_boolean()) {
            // A bool comparison is folded into the mode and leaves the threshold unused: "equals":
            // false becomes IfNot.
            cond.mode = v.get<bool>() ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
            return cond;
        }
        // The JSON number must be written as an integer: 3 is accepted, 3.0 is refused.
        if (type == AnimatorParameterType::Int && v.is_number_integer()) {
            cond.mode = AnimatorConditionMode::Equals;
            cond.threshold = static_cast<float>(v.get<int>());
            return cond;
        }
        why = "\"equals\" needs a bool or int parameter of the same type: " + cond.parameter;
        return std::nullopt;
    }
    // Without a comparison key the parameter itself has to be something that is on or off; a float
    // or int has no such reading and is refused.
    if (type != AnimatorParameterType::Trigger && type != AnimatorParameterType::Bool) {
        why = "a bare condition needs a trigger or bool parameter: " + cond.parameter;
        return std::nullopt;
    }
    cond.mode = AnimatorConditionMode::If;
    return cond;
}

// Reads an optional key. An absent key and a value of the wrong type both give the fallback,
// silently, so a caller that wants a warning has to check the type itself. get throws on a
// mismatch, and the catch keeps that from leaving the parse.
template <class T>
T Value(const json& j, const char* key, T fallback) {
    if (!j.contains(key)) return fallback;
    try {
        return j[key].get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string name) {
    // Copied before name is moved into the controller below, as the warnings after that point
    // still need it.
    const std::string label = name.empty() ? std::string("(unnamed)") : name;
    // The final false turns off exceptions: a syntax error comes back as a discarded value, which
    // the next test catches.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(kWhere + std::string("not valid JSON :: ") + label);
        return nullptr;
    }
    if (!root.contains("states") || !root["states"].is_array() || root["states"].empty()) {
        Log::Error(kWhere + std::string("no states :: ") + label);
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    auto warn = [&](const std::string& what) { Log::Warning(kWhere + what + " :: " + label); };

    if (root.contains("parameters") && root["parameters"].is_array()) {
        for (const json& p : root["parameters"]) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                warn("a parameter without a name is skipped");
                continue;
            }
            AnimatorParameter param;
            param.name = p["name"].get<std::string>();
            // The type is checked before the name is looked up, so an entry with an unknown type
            // does not claim its name and a later valid one can still use it.
            const std::string typeName = Value<std::string>(p, "type", "");
            auto type = ParseType(typeName);
            if (!type) {
                warn("parameter of unknown type skipped: " + param.name + " (" + typeName + ")");
                continue;
            }
            if (c->FindParameter(param.name) >= 0) {
                warn("duplicate parameter skipped: " + param.name);
                continue;
            }
            param.type = *type;
            // The same key is read once per representation, and a reading that does not fit keeps
            // its fallback. "default": 1.0 gives 1.0, 1 and false.
            param.defaultFloat = Value<float>(p, "default", 0.f);
            param.defaultInt = Value<int>(p, "default", 0);
            param.defaultBool = Value<bool>(p, "default", false);
            c->parameters.push_back(std::move(param));
        }
    }

    for (const json& s : root["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            warn("a state without a name is skipped");
            continue;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        // The first state of a name wins. Transitions refer to states by name, so a second one
        // could never be reached by them.
        if (c->FindState(state.name) >= 0) {
            warn("duplicate state skipped: " + state.name);
            continue;
        }
        if (s.contains("frames") && s["frames"].is_array())
            for (const json& f : s["frames"])
                if (f.is_string()) state.frames.push_back(f.get<std::string>());
        state.frameRate = Value<float>(s, "frameRate", 12.f);
        // A pass lasts frames / frameRate seconds, 6 frames at 12 being 0.5, so zero or a negative
        // rate would leave the state without a usable length.
        if (state.frameRate <= 0.f) {
            warn("frameRate must be positive, using 12: " + state.name);
            state.frameRate = 12.f;
        }
        state.loop = Value<bool>(s, "loop", true);
        state.speed = Value<float>(s, "speed", 1.f);
        state.speedParameter = Value<std::string>(s, "speedParameter", "");
        if (!state.speedParameter.empty()) {
            // Cleared when it does not fit, so a speedParameter that remains is known to name a
            // declared float parameter.
            int pi = c->FindParameter(state.speedParameter);
            if (pi < 0 || c->parameters[static_cast<size_t>(pi)].type != AnimatorParameterType::Float) {
                warn("speedParameter must name a float parameter: " + state.speedParameter);
                state.speedParameter.clear();
            }
        }
        if (s.contains("events") && s["events"].is_array()) {
            for (const json& e : s["events"]) {
                if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) {
                    warn("an event without a function is skipped: " + state.name);
                    continue;
                }
                AnimationEvent event;
                event.functionName = e["function"].get<std::string>();
                event.time = std::max(Value<float>(e, "time", 0.f), 0.f);
                // The has flags are set only when the type fits, so an argument of the wrong type
                // counts as not given and keeps its default.
                event.hasInt = e.contains("int") && e["int"].is_number();
                event.hasFloat = e.contains("float") && e["float"].is_number();
                event.hasString = e.contains("string") && e["string"].is_string();
                if (event.hasInt) {
                    // Bounded before it becomes an int.
                    const double v = Value<double>(e, "int", 0.0);
                    // Converting a double outside the int range is undefined, hence the clamp
                    // first. 3e9 is stored as 1000000000, and 2.7 is cut to 2.
                    event.intParameter = std::isfinite(v) ? static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)) : 0;
                }
                if (event.hasFloat) event.floatParameter = Value<float>(e, "float", 0.f);
                if (event.hasString) event.stringParameter = e["string"].get<std::string>();
                state.events.push_back(std::move(event));
            }
            // Establishes the time order that AnimatorState promises for its events. The sort is
            // stable so that events at the same time keep their order in the JSON.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        c->states.push_back(std::move(state));
    }
    // The array had entries, but every one of them was skipped.
    if (c->states.empty()) {
        Log::Error(kWhere + std::string("no states :: ") + label);
        return nullptr;
    }

    c->defaultState = Value<std::string>(root, "defaultState", "");
    if (!c->defaultState.empty() && c->FindState(c->defaultState) < 0) {
        warn("unknown defaultState, using the first state: " + c->defaultState);
        c->defaultState.clear();
    }

    if (root.contains("transitions") && root["transitions"].is_array()) {
        for (const json& t : root["transitions"]) {
            if (!t.is_object()) continue;
            AnimatorTransition tr;
            tr.from = Value<std::string>(t, "from", "");
            // "*" and a missing "from" are stored alike, as an empty string, which is the mark of
            // an any-state transition.
            if (tr.from == "*") tr.from.clear();
            tr.to = Value<std::string>(t, "to", "");
            std::string route = (tr.from.empty() ? std::string("*") : tr.from) + " -> " + tr.to;
            if ((!tr.from.empty() && c->FindState(tr.from) < 0) || c->FindState(tr.to) < 0) {
                warn("transition between unknown states skipped: " + route);
                continue;
            }
            bool ok = true;
            if (t.contains("conditions") && t["conditions"].is_array()) {
                for (const json& cj : t["conditions"]) {
                    std::string why;
                    auto cond = ParseCondition(cj, *c, why);
                    if (!cond) {
                        // One bad condition drops the whole transition. Keeping the others would
                        // let it fire with fewer requirements than were written.
                        warn("transition skipped: " + route + ": " + why);
                        ok = false;
                        break;
                    }
                    tr.conditions.push_back(std::move(*cond));
                }
            }
            if (!ok) continue;
            tr.exitTime = Value<float>(t, "exitTime", 1.f);
            // The default depends on the conditions gathered above. {"from": "hit", "to": "idle"}
            // gets true with exit time 1, conditions alone give false, and conditions with
            // "exitTime": 0.75 give true.
            tr.hasExitTime = Value<bool>(t, "hasExitTime", t.contains("exitTime") || tr.conditions.empty());
            tr.canTransitionToSelf = Value<bool>(t, "canTransitionToSelf", true);
            // Reached only when "hasExitTime" is explicitly false and there are no conditions,
            // which leaves nothing to decide when to leave the state.
            if (!tr.hasExitTime && tr.conditions.empty()) {
                warn("transition with neither conditions nor exit time skipped: " + route);
                continue;
            }
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) {
        Log::Error(kWhere + std::string("cannot read :: ") + file.string());
        return nullptr;
    }
    return FromJson(*text, file.stem().string());
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath, {".json"});
    if (!text) {
        Log::Error(kWhere + std::string("no such resource :: ") + std::string(resourcePath));
        return nullptr;
    }
    return FromJson(*text, std::string(resourcePath));
}

void AnimatorController::SetSprites(std::map<std::string, std::shared_ptr<Sprite>> sprites) {
    // The map sits behind a shared_ptr so that copies of the provider function share one map
    // instead of duplicating it.
    auto shared = std::make_shared<std::map<std::string, std::shared_ptr<Sprite>>>(std::move(sprites));
    SetSpriteProvider([shared](const std::string& n) -> std::shared_ptr<Sprite> {
        auto it = shared->find(n);
        return it == shared->end() ? nullptr : it->second;
    });
}

void AnimatorController::SetSpriteProvider(SpriteProvider provider) {
    provider_ = std::move(provider);
    // Only a call to this method moves the version. A provider that starts returning other sprites
    // by itself goes unnoticed until it is set again.
    ++spritesVersion_;
}

std::shared_ptr<Sprite> AnimatorController::FindSprite(const std::string& frameName) const {
    // Calling an empty std::function throws, so a controller without a provider answers null here.
    return provider_ ? provider_(frameName) : nullptr;
}

// The result is a position in states, so it holds only while that vector is not reordered or
// shortened. FromJson relies on the negative answer to detect both duplicates and unknown names.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// A linear search with an exact, case-sensitive match; the first entry wins if parameters were
// filled by hand with a repeated name.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

}  // namespace eng
