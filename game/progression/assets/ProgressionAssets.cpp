/*
 * Turns the JSON text of a progression file into linked filters, achievements, challenges,
 * collections and road maps. FromJson checks the outer shape and gathers the entries by id;
 * ProgressionAssetReader then builds them, following references depth first so that an object
 * exists before the one that uses it. Failures travel as AssetError: a strict reference refuses
 * the entry holding it, while a lenient list logs and drops just that link. The reader works
 * directly on the asset object's maps, its refused entries and its stack of entries being
 * resolved.
 */
#include "game/progression/assets/ProgressionAssets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "game/progression/achievements/AchievementKinds.h"
#include "game/progression/challenges/ChallengeAchievement.h"
#include "game/progression/filters/CatalogueFilters.h"
#include "game/progression/filters/CountableFilters.h"
#include "game/progression/filters/LiveFilters.h"
#include "game/progression/filters/RecordFilters.h"

namespace bb {

using nlohmann::json;

namespace {

// Why an entry is refused.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Selects both the way an entry is built in Resolve and the map its result is stored in.
enum class Category { Filter, Achievement, Challenge, Collection, RoadMap };

// FromJson admits only kinds listed here, which is why the reader uses the result of find()
// unchecked. A new kind needs a row here and its own branch in the matching Make function, because
// the last branch there takes whatever is left over.
const std::map<std::string, Category, std::less<>>& Kinds() {
    static const std::map<std::string, Category, std::less<>> kinds = {
        {"AccuracyFilter", Category::Filter},        {"ScoreFilter", Category::Filter},
        {"PerfectFilter", Category::Filter},         {"GoodFilter", Category::Filter},
        {"CoolFilter", Category::Filter},            {"MissFilter", Category::Filter},
        {"TopPercentFilter", Category::Filter},      {"MaxTopPercentFilter", Category::Filter},
        {"LimitLaneFilter", Category::Filter},       {"GameModeFilter", Category::Filter},
        {"DifficultyModeFilter", Category::Filter},  {"SongFilter", Category::Filter},
        {"WeekFilter", Category::Filter},            {"StoryModeWeekFilter", Category::Filter},
        {"PlayAtDayOfWeekFilter", Category::Filter}, {"ActionEventFilter", Category::Filter},
        {"VolatineCountableFilter", Category::Filter}, {"NoneVolatineCountableFilter", Category::Filter},
        {"GeneralAchievement", Category::Achievement}, {"HiddenAchievement", Category::Achievement},
        {"LostGameAchievement", Category::Achievement}, {"ChallengeAchievement", Category::Achievement},
        {"GeneralChallenge", Category::Challenge},   {"EmptyChallenge", Category::Challenge},
        {"AchievementCollection", Category::Collection}, {"ChallengeRoadMap", Category::RoadMap},
    };
    return kinds;
}

// An explicit null counts as an absent key, so the readers below use their default for both. The
// returned pointer looks into the entry and is valid only as long as that is.
const json* Key(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() || it->is_null() ? nullptr : &*it;
}

std::string Text(const json& entry, const char* key, const std::string& def = "") {
    const json* value = Key(entry, key);
    if (!value) return def;
    // A value of the wrong type is an error, not a reason to use the default: the entry is
    // refused.
    if (!value->is_string()) throw AssetError(std::string("\"") + key + "\" is not a text");
    return value->get<std::string>();
}

bool Bool(const json& entry, const char* key, bool def) {
    const json* value = Key(entry, key);
    if (!value) return def;
    if (!value->is_boolean()) throw AssetError(std::string("\"") + key + "\" is not true or false");
    return value->get<bool>();
}

int Int(const json& entry, const char* key, int def, int low = std::numeric_limits<int>::min(),
        int high = std::numeric_limits<int>::max()) {
    const json* value = Key(entry, key);
    if (!value) return def;
    // The parser keeps 3.0 as a floating-point number, so it is refused here although its value is
    // whole.
    if (!value->is_number_integer()) throw AssetError(std::string("\"") + key + "\" is not a whole number");
    // Read wider than int so that 3000000000 is caught by the range test instead of being changed
    // by the cast.
    const auto number = value->get<long long>();
    if (number < low || number > high) throw AssetError(std::string("\"") + key + "\" is out of range");
    return static_cast<int>(number);
}

float Float(const json& entry, const char* key, float def, float low, float high) {
    const json* value = Key(entry, key);
    if (!value) return def;
    if (!value->is_number()) throw AssetError(std::string("\"") + key + "\" is not a number");
    const double number = value->get<double>();
    // Both limits are allowed: with a range of 0 to 100, 100 passes and 100.5 is refused. The test
    // is made on the double, before narrowing.
    if (!std::isfinite(number) || number < low || number > high)
        throw AssetError(std::string("\"") + key + "\" is out of range");
    return static_cast<float>(number);
}

// Looks a text up in a table of names and returns its value. The comparison is exact, so "equals"
// does not stand for "EQUALS" and refuses the entry. The table's size is deduced, so a new name
// needs only a new row.
template <class E, size_t N>
E Named(const json& entry, const char* key, E def, const std::pair<const char*, E> (&names)[N]) {
    const json* value = Key(entry, key);
    if (!value) return def;
    if (value->is_string())
        for (const auto& [name, member] : names)
            if (value->get<std::string>() == name) return member;
    throw AssetError(std::string("\"") + key + "\" is not one of its names");
}

constexpr std::pair<const char*, CompareMode> kCompareModes[] = {
    {"EQUALS", CompareMode::EQUALS}, {"LESS_THAN", CompareMode::LESS_THAN}, {"MORE_THAN", CompareMode::MORE_THAN}};
constexpr std::pair<const char*, DifficultMode> kDifficulties[] = {
    {"easy", DifficultMode::easy}, {"normal", DifficultMode::normal}, {"hard", DifficultMode::hard}};
constexpr std::pair<const char*, MatchGameMode> kModes[] = {
    {"FreePlay", MatchGameMode::FreePlay},     {"StoryMode", MatchGameMode::StoryMode},
    {"EventMode", MatchGameMode::EventMode},   {"Challenge", MatchGameMode::Challenge},
    {"SkyStepFreePlay", MatchGameMode::SkyStepFreePlay},
    {"FreePlayShottingGame", MatchGameMode::FreePlayShottingGame},
    {"NodeUp", MatchGameMode::NodeUp},         {"TwoDueler", MatchGameMode::TwoDueler}};
constexpr std::pair<const char*, int> kDays[] = {{"Sunday", 0},   {"Monday", 1}, {"Tuesday", 2}, {"Wednesday", 3},
                                                 {"Thursday", 4}, {"Friday", 5}, {"Saturday", 6}};

// The ids of a list of references.
std::vector<std::string> Ids(const json& entry, const char* key) {
    std::vector<std::string> ids;
    const json* value = Key(entry, key);
    // A missing key gives an empty list, not an error; a caller that needs at least one id must
    // test for that itself.
    if (!value) return ids;
    if (!value->is_array()) throw AssetError(std::string("\"") + key + "\" is not a list of ids");
    for (const json& id : *value) {
        // One element that is not a text spoils the whole list. This reaches LenientList's callers
        // too, since Ids runs outside the try block there.
        if (!id.is_string()) throw AssetError(std::string("\"") + key + "\" holds something other than an id");
        ids.push_back(id.get<std::string>());
    }
    return ids;
}

}  // namespace

// Builds the entries one by one, following references depth first.
class ProgressionAssetReader {
public:
    // Keeps a reference only, so the assets object must outlive the reader.
    explicit ProgressionAssetReader(ProgressionAssets& assets) : a_(assets) {}

    // The roots first (road maps, then collections), so a cycle is cut at the link that closes
    // it on the way down from the start; then the rest in file order.
    void ReadAll() {
        // Suppose a road map starts at A, A leads to B, and B leads back to A. Starting from the
        // map, A is open when B is built, so B's link to A is dropped and the road runs A, B. Had
        // B been built first, A would have lost its link to B and the road would end at A.
        for (const Category root : {Category::RoadMap, Category::Collection})
            for (const std::string& id : a_.order_)
                if (Kinds().find(a_.entries_.at(id).at("kind").get<std::string>())->second == root) TryResolve(id);
        // Picks up entries that no root reaches; those already built or refused return at once.
        for (const std::string& id : a_.order_) TryResolve(id);
    }

private:
    // Resolves `id`; false (logged once) when it is refused.
    bool TryResolve(const std::string& id) {
        // A refusal is final: the entry is not built again, however many others refer to it.
        if (a_.refused_.count(id)) return false;
        if (IsBuilt(id)) return true;
        try {
            Resolve(id);
            return true;
        } catch (const AssetError& e) {
            // Refuses just this entry. Follow then throws anew for the entry that named it, so a
            // failure climbs one strict reference at a time until a lenient list or the top call
            // stops it.
            Refuse(id, e.what());
            return false;
        }
    }

    void Refuse(const std::string& id, const std::string& reason) {
        // The first reason stays; a repeated refusal changes nothing and logs nothing.
        if (!a_.refused_.emplace(id, reason).second) return;
        eng::Log::Error("ProgressionAssets :: refused :: " + a_.path_ + " :: " + id + " :: " + reason);
    }

    bool IsBuilt(const std::string& id) const {
        return a_.filters_.count(id) || a_.achievements_.count(id) || a_.challenges_.count(id) ||
               a_.collections_.count(id) || a_.roadMaps_.count(id);
    }

    // A reference that must resolve; throws for a missing, refused or cyclic one.
    void Follow(const std::string& id) {
        // This test must come first. An entry still being built is in neither the result maps nor
        // the refused ones, so TryResolve would start it again and recurse without end.
        if (std::find(a_.resolving_.begin(), a_.resolving_.end(), id) != a_.resolving_.end()) {
            std::string loop;
            auto from = std::find(a_.resolving_.begin(), a_.resolving_.end(), id);
            // Only the loop itself is spelled out: with map, A, B on the stack and B naming A, the
            // text is "A -> B -> A".
            for (auto it = from; it != a_.resolving_.end(); ++it) loop += *it + " -> ";
            throw AssetError("cycle of references: " + loop + id);
        }
        // Tested before the missing case because an entry of unknown kind is recorded as refused
        // without being put in entries_; it would otherwise be reported as missing.
        if (a_.refused_.count(id)) throw AssetError("refers to the refused entry \"" + id + "\"");
        if (!a_.entries_.count(id)) throw AssetError("refers to a missing entry \"" + id + "\"");
        if (!TryResolve(id)) throw AssetError("refers to the refused entry \"" + id + "\"");
    }

    template <class T>
    std::shared_ptr<T> Ref(const json& entry, const char* key) {
        const std::string id = Text(entry, key);
        // An absent key and an empty text end up here alike, so optional references must be tested
        // with Key before calling Ref.
        if (id.empty()) throw AssetError(std::string("\"") + key + "\" names no entry");
        Follow(id);
        auto found = a_.Get<T>(id);
        // The entry may have been built without trouble and still be of the wrong type for this
        // key.
        if (!found) throw AssetError(std::string("\"") + key + "\" names \"" + id + "\" of another kind");
        return found;
    }

    // A list whose every entry must load (the conditions of one goal).
    std::vector<FilterPtr> FilterList(const json& entry, const char* key) {
        std::vector<FilterPtr> out;
        for (const std::string& id : Ids(entry, key)) {
            // Nothing is caught here: the first id that fails refuses the owner. Leaving out a
            // condition would make the goal easier to reach than its entry says.
            Follow(id);
            FilterPtr filter = a_.Get<BaseAchievementFilter>(id);
            if (!filter) throw AssetError(std::string("\"") + key + "\" names \"" + id + "\", which is no filter");
            out.push_back(std::move(filter));
        }
        return out;
    }

    // A list that leaves out, with a log line, what does not load (the rest still shows).
    template <class T>
    std::vector<std::shared_ptr<T>> LenientList(const std::string& owner, const json& entry, const char* key) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& id : Ids(entry, key)) {
            // Each id has its own try block, so a bad one costs only itself and the order of the
            // others is kept. A link that closes a cycle is dropped here as well.
            try {
                Follow(id);
                std::shared_ptr<T> found = a_.Get<T>(id);
                if (!found) throw AssetError("\"" + id + "\" is of another kind");
                out.push_back(std::move(found));
            } catch (const AssetError& e) {
                eng::Log::Error("ProgressionAssets :: left out of " + owner + " :: " + a_.path_ + " :: " + id + " :: " +
                                e.what());
            }
        }
        return out;
    }

    void Resolve(const std::string& id) {
        const json& entry = a_.entries_.at(id);
        const std::string kind = entry.at("kind").get<std::string>();
        a_.resolving_.push_back(id);
        // Takes the id off the stack on every way out, a thrown AssetError included. An id left
        // behind would make a later reference to it look like a cycle.
        struct Pop {
            std::vector<std::string>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{a_.resolving_};
        switch (Kinds().find(kind)->second) {
            // The right side of the assignment is evaluated first, so when MakeFilter throws, no
            // empty slot is left under this id. IsBuilt tests only for the key and would take such
            // a slot for a finished entry. The same holds for the next two cases.
            case Category::Filter: a_.filters_[id] = MakeFilter(id, kind, entry); break;
            case Category::Achievement: a_.achievements_[id] = MakeAchievement(id, kind, entry); break;
            case Category::Challenge: a_.challenges_[id] = MakeChallenge(id, kind, entry); break;
            case Category::Collection: {
                auto made = std::make_shared<AchievementCollection>();
                for (AchievementPtr& achievement : LenientList<BaseAchievement>(id, entry, "allAchievements")) {
                    // Challenge stages derive from BaseAchievement and so pass LenientList's type
                    // test; they have to be sorted out here.
                    if (std::dynamic_pointer_cast<ChallengeAchievement>(achievement)) {
                        eng::Log::Error("ProgressionAssets :: left out of " + id + " :: " + a_.path_ + " :: " +
                                        achievement->id + " :: a challenge stage is not collected");
                        continue;
                    }
                    made->allAchievements.push_back(std::move(achievement));
                }
                a_.collections_[id] = made;
                break;
            }
            case Category::RoadMap: {
                auto made = std::make_shared<ChallengeRoadMap>();
                // A strict reference: a road map whose first challenge cannot be built is refused
                // as a whole.
                made->start = Ref<BaseChallenge>(entry, "start");
                a_.roadMaps_[id] = made;
                break;
            }
        }
    }

    // Builds the filters that differ only in type and in the key of their number. A missing number
    // gives a target of 0.
    template <class F>
    static std::shared_ptr<F> Count(const json& entry, const char* key, CompareMode def) {
        auto made = std::make_shared<F>();
        made->SetTarget(Int(entry, key, 0));
        made->compareModes = Named(entry, "compareModes", def, kCompareModes);
        return made;
    }

    FilterPtr MakeFilter(const std::string& id, const std::string& kind, const json& entry) {
        FilterPtr made;
        // The compare mode used when an entry names none; content that wants another must write
        // "compareModes".
        constexpr CompareMode less = CompareMode::LESS_THAN;
        if (kind == "ScoreFilter") made = Count<ScoreFilter>(entry, "score", less);
        else if (kind == "PerfectFilter") made = Count<PerfectFilter>(entry, "perfect", less);
        else if (kind == "GoodFilter") made = Count<GoodFilter>(entry, "good", less);
        else if (kind == "CoolFilter") made = Count<CoolFilter>(entry, "cool", less);
        else if (kind == "MissFilter") made = Count<MissFilter>(entry, "totalMiss", less);
        else if (kind == "AccuracyFilter") {
            auto f = std::make_shared<AccuracyFilter>();
            f->accuracy = Float(entry, "accuracy", 0.f, 0.f, 100.f);
            f->compareModes = Named(entry, "compareModes", less, kCompareModes);
            made = f;
        } else if (kind == "TopPercentFilter") {
            auto f = std::make_shared<TopPercentFilter>();
            f->rating = Float(entry, "rating", 0.f, 0.f, 100.f);
            made = f;
        } else if (kind == "MaxTopPercentFilter") {
            made = std::make_shared<MaxTopPercentFilter>();
        } else if (kind == "LimitLaneFilter") {
            auto f = std::make_shared<LimitLaneFilter>();
            f->limitLane = Int(entry, "limitLane", 0, 0, 64);
            made = f;
        } else if (kind == "GameModeFilter") {
            auto f = std::make_shared<GameModeFilter>();
            f->gameMode = Named(entry, "gameMode", MatchGameMode::FreePlay, kModes);
            made = f;
        } else if (kind == "DifficultyModeFilter") {
            auto f = std::make_shared<DifficultyModeFilter>();
            f->difficultMode = Named(entry, "difficultMode", DifficultMode::easy, kDifficulties);
            made = f;
        } else if (kind == "SongFilter") {
            auto f = std::make_shared<SongFilter>();
            f->targetSpecificSong = Bool(entry, "targetSpecificSong", false);
            f->songIndex = Int(entry, "songIndex", 0, 0, 100000);
            f->songId = Text(entry, "songId");
            // An empty id is accepted only while the filter is not tied to a specific song.
            if (f->targetSpecificSong && f->songId.empty()) throw AssetError("a specific song needs \"songId\"");
            made = f;
        } else if (kind == "WeekFilter") {
            auto f = std::make_shared<WeekFilter>();
            f->week = Int(entry, "week", 0, 0, 1000);
            f->weekId = Text(entry, "weekId");
            f->useWeekId = Bool(entry, "useWeekId", false);
            made = f;
        } else if (kind == "StoryModeWeekFilter") {
            auto f = std::make_shared<StoryModeWeekFilter>();
            // The nested filter is an entry of its own, named by id. Ref builds it now if needed,
            // so it may stand later in the file.
            f->weekFilter = Ref<WeekFilter>(entry, "weekFilter");
            // The key is tested first because Ref throws for an absent one; without it the miss
            // filter is the unlimited one. A key that is present but names a bad entry still
            // refuses this filter.
            f->missFilter = Key(entry, "missFilter") ? Ref<MissFilter>(entry, "missFilter") : MissFilter::UnlimitMissFilter();
            made = f;
        } else if (kind == "PlayAtDayOfWeekFilter") {
            auto f = std::make_shared<PlayAtDayOfWeekFilter>();
            f->dayOfWeek = Named(entry, "dayOfWeek", 0, kDays);
            f->fromHour = Float(entry, "fromHour", 0.f, 0.f, 24.f);
            f->toHour = Float(entry, "toHour", 23.f, 0.f, 24.f);
            made = f;
        } else if (kind == "ActionEventFilter") {
            auto f = std::make_shared<ActionEventFilter>();
            f->eventId = Text(entry, "eventId");
            if (f->eventId.empty()) throw AssetError("\"eventId\" is missing");
            made = f;
        } else {
            // Only the two counting kinds are left at this point; their settings all sit in the
            // shared base.
            std::shared_ptr<BaseCountableFilter> f;
            if (kind == "VolatineCountableFilter")
                f = std::make_shared<VolatineCountableFilter>();
            else
                f = std::make_shared<NoneVolatineCountableFilter>();
            f->count = Int(entry, "count", 0, 0, 1000000);
            f->compareModes = Named(entry, "compareModes", less, kCompareModes);
            // This filter's own id is on the stack while its targets are followed, so one that
            // lists itself is refused as a cycle.
            f->targets = FilterList(entry, "targets");
            if (f->targets.empty()) throw AssetError("a countable filter needs \"targets\"");
            made = f;
        }
        // Gives the filter its entry id, which error texts such as the one for challenge stages
        // quote.
        made->name = id;
        return made;
    }

    AchievementPtr MakeAchievement(const std::string& id, const std::string& kind, const json& entry) {
        AchievementPtr made;
        if (kind == "GeneralAchievement") {
            auto a = std::make_shared<GeneralAchievement>();
            a->show = Bool(entry, "show", true);
            made = a;
        } else if (kind == "HiddenAchievement") {
            made = std::make_shared<HiddenAchievement>();
        } else if (kind == "LostGameAchievement") {
            auto a = std::make_shared<LostGameAchievement>();
            a->show = Bool(entry, "show", true);
            made = a;
        } else {
            auto a = std::make_shared<ChallengeAchievement>();
            // What is left is a challenge stage. It cannot do without its song, and its difficulty
            // defaults to normal, whereas DifficultyModeFilter defaults to easy.
            a->songFilter = Ref<SongFilter>(entry, "songFilter");
            a->difficultMode = Named(entry, "difficultMode", DifficultMode::normal, kDifficulties);
            made = a;
        }
        // This id is also the key under which the collected state is stored, so renaming an entry
        // in the content cuts it off from what players have already collected.
        made->id = id;
        made->title = Text(entry, "title");
        made->content = Text(entry, "content");
        made->usedSongOrWeekSprite = Bool(entry, "usedSongOrWeekSprite", false);
        made->iconPath = Text(entry, "icon");
        // One unusable filter refuses the whole achievement, which then goes missing from any
        // collection or challenge that lists it.
        made->filters = FilterList(entry, "filters");
        // Has to follow the filling of the filter list, as it inspects the built objects. A throw
        // here refuses the stage, and challenges that list it leave it out.
        if (auto stage = std::dynamic_pointer_cast<ChallengeAchievement>(made)) {
            // Its description joins the conditions' descriptions: a count has none.
            for (const FilterPtr& filter : stage->filters)
                if (std::dynamic_pointer_cast<BaseCountableFilter>(filter))
                    throw AssetError("a challenge stage cannot hold the countable filter \"" + filter->name + "\"");
        }
        return made;
    }

    ChallengePtr MakeChallenge(const std::string& id, const std::string& kind, const json& entry) {
        ChallengePtr made;
        if (kind == "EmptyChallenge")
            made = std::make_shared<EmptyChallenge>();
        else
            made = std::make_shared<GeneralChallenge>();
        made->id = id;
        // Both lists are lenient, so a challenge is still built when every stage or following
        // challenge fails to load. Only a value that is not a list of texts refuses it.
        made->challengeAchievements = LenientList<ChallengeAchievement>(id, entry, "challengeAchievements");
        made->nextChallenges = LenientList<BaseChallenge>(id, entry, "nextChallenges");
        return made;
    }

    ProgressionAssets& a_;
};

namespace {

std::shared_ptr<ProgressionAssets> LoadFromResources(const std::string& path) {
    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    // A missing file gives null, which AchievementCollection::LoadBuiltIn answers with an empty
    // collection.
    if (!text) {
        eng::Log::Error("ProgressionAssets :: no file :: " + path);
        return nullptr;
    }
    return ProgressionAssets::FromJson(*text, path);
}

}  // namespace

std::shared_ptr<const ProgressionAssets> ProgressionAssets::Load(std::string_view path) {
    // Registered ahead of the load that relies on it, on every call, so callers need no set-up
    // step of their own.
    eng::Resources::RegisterLoader<ProgressionAssets>(&LoadFromResources);
    return eng::Resources::Load<ProgressionAssets>(path);
}

// Returns null only when the text as a whole is unusable: bad syntax, nested too deeply, or no
// object at the top. Faulty entries are logged and left out, and the rest is returned.
std::shared_ptr<ProgressionAssets> ProgressionAssets::FromJson(std::string_view text, const std::string& path) {
    // Bounded depth: the format is flat, anything deeper is not ours.
    constexpr int kMaxDepth = 8;
    int depth = 0;
    bool tooDeep = false;
    // The last argument turns parser exceptions off; a syntax error yields a discarded value
    // instead, which the test after the call catches.
    json root = json::parse(
        text,
        [&](int d, json::parse_event_t event, json&) {
            // d is the number of levels already open: the root object makes depth 1, the "assets"
            // list 2, an entry 3 and a list of ids inside it 4.
            if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)
                depth = std::max(depth, d + 1);
            if (depth > kMaxDepth) tooDeep = true;
            // Once the limit is passed everything further is discarded. What was parsed before may
            // still look like a valid object, so tooDeep is tested separately below.
            return !tooDeep;
        },
        false);
    if (tooDeep || root.is_discarded() || !root.is_object()) {
        eng::Log::Error("ProgressionAssets :: not a JSON object :: " + path);
        return nullptr;
    }
    auto assets = std::make_shared<ProgressionAssets>();
    assets->path_ = path;
    const auto list = root.find("assets");
    if (list == root.end() || !list->is_array()) {
        eng::Log::Error("ProgressionAssets :: no \"assets\" list :: " + path);
        // Empty but not null: the file was read, and lookups in it simply find nothing.
        return assets;
    }
    int index = 0;
    for (const json& entry : *list) {
        const std::string at = path + " :: entry " + std::to_string(index++);
        // index already counts this entry, while the log text numbers from 0. So exactly
        // kMaxEntries entries are looked at, refused ones included.
        if (index > kMaxEntries) {
            eng::Log::Error("ProgressionAssets :: too many entries, the rest are left out :: " + path);
            break;
        }
        if (!entry.is_object()) {
            eng::Log::Error("ProgressionAssets :: refused :: " + at + " :: not an object");
            continue;
        }
        const auto id = entry.find("id");
        if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) {
            eng::Log::Error("ProgressionAssets :: refused :: " + at + " :: no \"id\"");
            continue;
        }
        const std::string name = id->get<std::string>();
        const auto kind = entry.find("kind");
        if (kind == entry.end() || !kind->is_string() || !Kinds().count(kind->get<std::string>())) {
            const std::string what = kind != entry.end() && kind->is_string() ? kind->get<std::string>() : "";
            eng::Log::Error("ProgressionAssets :: refused :: " + path + " :: " + name + " :: unknown kind \"" + what + "\"");
            // Kept under its id so that references to it are reported as refused, and so that a
            // later entry cannot take the same id.
            assets->refused_.emplace(name, "unknown kind");
            continue;
        }
        // Of two valid entries with one id, the first in the file stays and the second is logged
        // and skipped.
        if (assets->entries_.count(name) || assets->refused_.count(name)) {
            eng::Log::Error("ProgressionAssets :: refused :: " + path + " :: " + name + " :: a second entry of this id");
            continue;
        }
        assets->entries_.emplace(name, entry);
        // Both containers are filled together: the reader looks up each id of order_ with at(),
        // which throws for an id without an entry.
        assets->order_.push_back(name);
    }
    // Runs only after all entries are gathered, which is what allows an entry to refer to one
    // further down the file.
    ProgressionAssetReader(*assets).ReadAll();
    return assets;
}

}  // namespace bb
