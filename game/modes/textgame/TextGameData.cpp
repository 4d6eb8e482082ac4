/*
 * Turns the letter game's JSON into a TextGameData, leaving out what does not pass its checks
 * instead of failing as a whole. LoadBuiltIn fetches the text and hands it to FromJson, which
 * checks the numbers with Number, the texts with Capitals and the five action lists with Actions.
 * A bad text, list or action costs just itself: it is skipped and its neighbours are kept. Nothing
 * is remembered between calls.
 */
#include "game/modes/textgame/TextGameData.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/base/Log.h"
#include "engine/core/base/NumberBounds.h"
#include "engine/core/scene/Resources.h"
#include "game/modes/textgame/TextGameLetters.h"

namespace bb {

namespace {

using nlohmann::json;

// The count limits apply to entries kept, so rejected ones do not use up a place.
constexpr std::size_t kMaxLists = 64;
constexpr std::size_t kMaxTexts = 256;
constexpr std::size_t kMaxTextLength = 64;
constexpr std::size_t kMaxActions = 16;
constexpr float kMaxSeconds = 600.f;
constexpr float kMaxPercent = 10000.f;

// Writes out and returns true for a number within lo..hi, both ends included; on false, out is
// untouched. The isfinite test is needed because NaN would pass both range comparisons.
bool Number(const json& j, const char* key, float lo, float hi, float& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) return false;
    out = static_cast<float>(v);
    return true;
}

// The text in capitals, or "" when it holds a character without a letter picture.
std::string Capitals(const std::string& text) {
    std::string out;
    bool any = false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Any white space becomes a plain blank, so "hit\tit" gives "HIT IT". Blanks do not set
        // any, so a text of blanks alone comes back empty and is refused.
        if (std::isspace(u)) {
            out.push_back(' ');
            continue;
        }
        const char up = static_cast<char>(std::toupper(u));
        // One unplayable character refuses the whole text. Bytes from 0x80 up, such as those of
        // accented UTF-8 letters, are refused here too.
        if (u >= 0x80 || !std::strchr(TextGameLetters::kLetters, up)) return "";
        out.push_back(up);
        any = true;
    }
    return any ? out : "";
}

// Reads one named action list. A missing name is no error and gives an empty list without a log
// line; a value that is not an array is logged.
std::vector<eng::AnimationEvent> Actions(const json& actions, const char* name, const std::string& where) {
    std::vector<eng::AnimationEvent> out;
    const auto it = actions.find(name);
    if (it == actions.end()) return out;
    if (!it->is_array()) {
        eng::Log::Warning(where + " :: " + name + " is not a list of actions");
        return out;
    }
    for (const json& a : *it) {
        // Tested before the next entry is read, so exactly 16 actions load without a warning and a
        // 17th entry raises it.
        if (out.size() == kMaxActions) {
            eng::Log::Warning(where + " :: " + name + " :: more than " + std::to_string(kMaxActions) + " actions");
            break;
        }
        if (!a.is_object() || !a.contains("function") || !a["function"].is_string()) {
            eng::Log::Warning(where + " :: " + name + " :: an action without a \"function\" is left out");
            continue;
        }
        eng::AnimationEvent e;
        e.functionName = a["function"].get<std::string>();
        // A parameter of the wrong type is ignored and its has flag is not set here, but the
        // action itself stays.
        if (a.contains("int") && a["int"].is_number()) {
            e.hasInt = true;
            e.intParameter = eng::ClampToInt(a["int"].get<double>());
        }
        if (a.contains("float") && a["float"].is_number()) {
            e.hasFloat = true;
            e.floatParameter = eng::ClampToFloat(a["float"].get<double>());
        }
        if (a.contains("string") && a["string"].is_string()) {
            e.hasString = true;
            e.stringParameter = a["string"].get<std::string>();
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

TextGameData TextGameData::FromJson(std::string_view text, const std::string& where) {
    TextGameData data;
    // With exceptions switched off, a syntax error gives a discarded value, which the next test
    // catches together with valid JSON that is not an object.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        eng::Log::Warning(where + " :: not a JSON object: every letter game plays its fallback");
        return data;
    }
    if (const auto lists = root.find("lists"); lists != root.end() && lists->is_array()) {
        for (const json& l : *lists) {
            if (data.lists.size() == kMaxLists) {
                eng::Log::Warning(where + " :: more than " + std::to_string(kMaxLists) + " lists");
                break;
            }
            TextGameTextList list;
            // The order matters: the object test guards the key lookups, and contains must precede
            // the const [] access, which may not be used on a missing key.
            if (!l.is_object() || !Number(l, "time", 1.f, kMaxSeconds, list.time) ||
                !Number(l, "percent", 0.f, kMaxPercent, list.percent) || !l.contains("listText") ||
                !l["listText"].is_array()) {
                eng::Log::Warning(where + " :: a list needs a time (1..600), a percent (0..10000) and a listText");
                continue;
            }
            for (const json& t : l["listText"]) {
                // Texts past the limit are dropped without a log line, unlike surplus lists and
                // actions.
                if (list.listText.size() == kMaxTexts) break;
                const std::string raw = t.is_string() ? t.get<std::string>() : std::string();
                // The length is counted in bytes of the raw text, blanks included. An overlong
                // text becomes empty and so takes the same way out as an unplayable one.
                const std::string capitals = raw.size() <= kMaxTextLength ? Capitals(raw) : std::string();
                if (capitals.empty()) {
                    eng::Log::Warning(where + " :: a text without letters to play is left out :: " + raw);
                    continue;
                }
                list.listText.push_back(capitals);
            }
            // A list reaches the game with at least one text, so a draw from a loaded list has
            // something to pick.
            if (list.listText.empty()) {
                eng::Log::Warning(where + " :: a list without texts is left out");
                continue;
            }
            data.lists.push_back(std::move(list));
        }
    } else {
        eng::Log::Warning(where + " :: no \"lists\": every letter game plays its fallback");
    }
    // Actions are read even when no list was usable, so a fallback game still has its effects. A
    // missing "actions" object is silent.
    if (const auto actions = root.find("actions"); actions != root.end() && actions->is_object()) {
        data.onCompleteText = Actions(*actions, "onCompleteText", where);
        data.onOutOfTime = Actions(*actions, "onOutOfTime", where);
        data.onWrongText = Actions(*actions, "onWrongText", where);
        data.onTrueText = Actions(*actions, "onTrueText", where);
        data.onClose = Actions(*actions, "onClose", where);
    }
    return data;
}

TextGameData TextGameData::LoadBuiltIn() {
    const std::optional<std::string> text = eng::Resources::LoadText(kPath, {".json"});
    if (!text) {
        eng::Log::Warning(std::string("TextGameData :: no letter-game file :: ") + kPath);
        return {};
    }
    return FromJson(*text, kPath);
}

}  // namespace bb
