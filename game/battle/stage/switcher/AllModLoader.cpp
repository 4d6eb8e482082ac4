/*
 * Changes the battle's stage while the song plays, following a table of start times and map ids.
 * ReadTable checks the table, Build attaches a loader to the owning stage, and Start preloads the
 * first few stages hidden. Update then compares the music's time with the next row and runs
 * Switch, which removes the old stage, moves currentIndex on, shows the new one through
 * SetCurrentMap and preloads again. The owner stays the battle's MapData throughout; its singer
 * and effect fields are pointed at the row on show. isLoadMapDone and isSwitching hold Update back
 * while a load or switch is under way.
 */
#include "game/battle/stage/switcher/AllModLoader.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene/Resources.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/music/playback/MusicController.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

std::string ProgressText(const std::string& id, int percent) {
    return "Loading map " + id + " - progress " + std::to_string(percent);
}

}  // namespace

bool AllModLoader::IsSafeMapId(const std::string& id) {
    if (id.empty()) return false;
    std::size_t from = 0;
    while (true) {
        const std::size_t slash = id.find('/', from);
        // Each part between slashes is checked by itself. For "a/bc" the first pass checks "a"
        // (slash at 1) and the second checks "bc" from index 2; with no slash left, the oversized
        // length is cut to the end of the string and the result is true.
        if (!StageContent::IsSafeResourceId(std::string_view(id).substr(from, slash - from))) return false;
        if (slash == std::string::npos) return true;
        from = slash + 1;
    }
}

// A table without a usable row list is refused as a whole, while a bad row is only skipped. A
// returned table has at least one row, at most kMaxRows, and is in time order, which Update relies
// on since it looks no further than the next row.
std::optional<TimingTable> AllModLoader::ReadTable(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) {
        eng::Log::Warning(where + " :: not an object, left out");
        return std::nullopt;
    }
    TimingTable table;
    if (j.contains("mapPoolSize")) {
        const int size = StageContent::Int(j, "mapPoolSize", 0);
        // A size that is out of range or not a number leaves the table's default in place and does
        // not reject the table.
        if (size >= TimingTable::kMinPoolSize && size <= TimingTable::kMaxPoolSize && j["mapPoolSize"].is_number())
            table.mapPoolSize = size;
        else
            eng::Log::Warning(where + " :: mapPoolSize must be " + std::to_string(TimingTable::kMinPoolSize) + ".." +
                              std::to_string(TimingTable::kMaxPoolSize) + ", using 5");
    }
    auto rows = j.find("listMapId");
    if (rows == j.end() || !rows->is_array()) {
        eng::Log::Warning(where + " :: listMapId must be a list of rows, left out");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& r = (*rows)[i];
        const std::string at = where + " :: listMapId[" + std::to_string(i) + "]";
        // The limit counts accepted rows and not list positions, so skipped rows do not use it up.
        if (table.listMapId.size() == TimingTable::kMaxRows) {
            eng::Log::Warning(where + " :: more than " + std::to_string(TimingTable::kMaxRows) +
                              " rows, the rest left out");
            break;
        }
        const bool timed = r.is_object() && r.contains("time") && r["time"].is_number();
        const float time = timed ? StageContent::Float(r, "time", -1.f) : -1.f;
        // A missing or non-numeric time has become -1 and fails here. Written as a negated range,
        // the test also rejects NaN, for which both comparisons are false. Anything that is not an
        // object stops here as well, so the mapId below is read from an object.
        if (!(time >= 0.f && time <= TimingTable::kMaxTime)) {
            eng::Log::Warning(at + " :: time must be 0..3600 s, left out");
            continue;
        }
        const std::string id = StageContent::Text(r, "mapId");
        if (!IsSafeMapId(id)) {
            eng::Log::Warning(at + " :: bad mapId \"" + id + "\", left out");
            continue;
        }
        table.listMapId.push_back({time, id, nullptr});
    }
    auto byTime = [](const TimingMap& a, const TimingMap& b) { return a.time < b.time; };
    if (!std::is_sorted(table.listMapId.begin(), table.listMapId.end(), byTime)) {
        eng::Log::Warning(where + " :: rows out of time order, sorted");
        // The stable sort keeps rows with equal times in their listed order: times 30, 10, 10
        // become the first 10, the second 10, then 30.
        std::stable_sort(table.listMapId.begin(), table.listMapId.end(), byTime);
    }
    if (table.listMapId.empty()) {
        eng::Log::Warning(where + " :: no usable row, left out");
        return std::nullopt;
    }
    return table;
}

AllModLoader* AllModLoader::Build(MapData& owner, const TimingTable& table) {
    eng::GameObject* go = eng::GameObject::Create("AllModLoader", owner.gameObject());
    auto* loader = go->AddComponent<AllModLoader>();
    loader->listMapId = table.listMapId;
    loader->mapPoolSize = table.mapPoolSize;
    loader->owner = &owner;
    return loader;
}

GameController* AllModLoader::Battle() {
    return GameStatic::ins ? GameStatic::ins->gameController.get() : nullptr;
}

// Returns a pointer into listMapId, valid only while the list is not resized; an index outside the
// list gives null.
TimingMap* AllModLoader::GetCurrentMap() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(listMapId.size())) return nullptr;
    return &listMapId[static_cast<std::size_t>(currentIndex)];
}

TimingMap* AllModLoader::GetNextMap() {
    const int next = currentIndex + 1;
    if (next < 0 || next >= static_cast<int>(listMapId.size())) return nullptr;
    return &listMapId[static_cast<std::size_t>(next)];
}

void AllModLoader::Start() {
    if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading(kFadeSeconds);
    // The overlay started above is ended by Preload itself, which does so only when showText is
    // true.
    StartRoutine(Preload(true));
}

eng::Routine AllModLoader::Preload(bool showText) {
    isLoadMapDone = false;
    // The window starts at the current row and is cut at the end of the table. With 10 rows,
    // currentIndex 8 and a pool of 5, left is 2 and n is 2, so rows 8 and 9 are visited. Rows that
    // already hold a stage are skipped, so a later call loads only what is new in the window.
    const int left = std::max(0, static_cast<int>(listMapId.size()) - currentIndex);
    const int n = std::min(left, std::max(mapPoolSize, 0));
    for (int i = currentIndex; i < currentIndex + n; ++i) {
        if (listMapId[static_cast<std::size_t>(i)].map) continue;
        const std::string id = listMapId[static_cast<std::size_t>(i)].mapId;
        AlphaLoading* overlay = showText ? AlphaLoading::Instance() : nullptr;
        if (overlay) overlay->ShowCustomLoadingText(ProgressText(id, 0));
        // One stage a frame, so the overlay's text shows while the next one loads.
        co_await eng::WaitFrame{};
        std::shared_ptr<MapData> stageTemplate = IsSafeMapId(id) ? MapData::Load("maps/" + id) : nullptr;
        // A row that fails keeps an empty map. It is tried again by later preloads while it is in
        // the window, and if its time comes first, Update goes to KeepThroughFailedRow.
        if (!stageTemplate) {
            eng::Log::Error("All mod load map fail :: maps/" + id);
            continue;
        }
        MapData* made = stageTemplate->Instantiate(gameObject());
        // Preloaded stages stay hidden until SetCurrentMap activates theirs.
        made->gameObject()->SetActive(false);
        // A row is one stage: a switcher inside it would start a timetable of its own.
        if (made->allModLoader) eng::Object::Destroy(made->allModLoader->gameObject());
        made->allModLoader = nullptr;
        listMapId[static_cast<std::size_t>(i)].map = made;
        if (overlay) overlay->ShowCustomLoadingText(ProgressText(id, 100));
    }
    // The stages that went are let go before the next ones are counted on.
    eng::Resources::ReleaseUnused();
    co_await eng::WaitFrame{};
    isLoadMapDone = true;
    if (showText)
        if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading(kFadeSeconds);
}

void AllModLoader::SetCurrentMap() {
    GameController* battle = Battle();
    TimingMap* row = GetCurrentMap();
    if (!battle || !row || !row->map || !owner) return;
    MapData& stage = *row->map;
    MapData& data = *owner;
    eng::Log::Info("All mod load map " + row->mapId);
    stage.gameObject()->SetActive(true);

    // Once the load has settled the sides, a player singing the opponent's part keeps doing so.
    const bool swapped = hasShown_ && LevelController::ins && LevelController::ins->isSwapCharacter;
    auto take = [&stage](eng::Ref<Character>& slot, const eng::Ref<Character>& incoming) {
        // A row without this singer keeps the battle's (see KeepSinger).
        if (!incoming) return;
        // The singer being replaced is hidden unless it belongs to the stage coming in, whose
        // singers have to stay visible.
        if (slot && slot != incoming && !slot->transform().IsChildOf(&stage.transform()))
            slot->gameObject()->SetActive(false);
        slot = incoming;
    };
    // With sides swapped, the row's myPlayer goes into the owner's opPlayer and the row's opPlayer
    // into myPlayer; the partner is not affected.
    take(swapped ? data.opPlayer : data.myPlayer, stage.myPlayer);
    take(swapped ? data.myPlayer : data.opPlayer, stage.opPlayer);
    take(data.partnerPlayer, stage.partnerPlayer);
    // These two are taken even when the row has none, which clears the previous row's. The
    // judgement text below is replaced only when the row brings one.
    data.tapEffect = stage.tapEffect;
    data.animCustomGameOver = stage.animCustomGameOver;
    if (stage.textScoreBonusEffect) {
        data.textScoreBonusEffect = stage.textScoreBonusEffect;
        battle->textTouchEffPool.templateObject = stage.textScoreBonusEffect;
    }
    if (!hasShown_) {
        // The rows bring their own backdrops; the stage they belong to keeps its singers only.
        for (eng::Transform* child : data.transform().children())
            if (child->gameObject()->name().starts_with("Background")) child->gameObject()->SetActive(false);
    }
    if (battle->background) stage.transform().SetParent(&battle->background->transform(), false);
    // Set only after the side check and the backdrop step above, which both depend on whether a
    // row was shown before.
    hasShown_ = true;
    if (MapData::battleHooks.updateHealthBar) MapData::battleHooks.updateHealthBar();
}

bool AllModLoader::KeepSinger(eng::Ref<Character>& battleSinger, const MapData& leaving) {
    // Only a singer that sits under the leaving stage needs moving, because destroying that stage
    // would destroy its children too. True tells Switch that the singer was moved and may need
    // destroying later.
    if (!battleSinger || !battleSinger->transform().IsChildOf(&leaving.transform()) || !owner) return false;
    battleSinger->transform().SetParent(&owner->transform(), true);
    return true;
}

void AllModLoader::Update() {
    GameController* battle = Battle();
    if (!battle || !isLoadMapDone || isSwitching || !owner) return;
    TimingMap* next = GetNextMap();
    MusicController* music = battle->musicController.get();
    // The time has to be past the row's start, not equal to it, and one row is handled at a time.
    // If the clock is at 70 with rows at 30 and 60 both due and loaded, the row at 30 is shown
    // first and the one at 60 follows after that switch ends.
    if (!next || !music || !(music->GetCurrentTimePlay() > next->time)) return;
    if (!next->map) {
        KeepThroughFailedRow();
        return;
    }
    StartRoutine(Switch());
}

void AllModLoader::KeepThroughFailedRow() {
    TimingMap* current = GetCurrentMap();
    TimingMap* next = GetNextMap();
    if (!current || !next) return;
    eng::Log::Warning("All mod load map fail, the stage shown stays :: maps/" + next->mapId);
    // The stage on show moves into the failed row's slot, so the index can advance without a
    // visible change. If row 2 fails while row 1 is shown, row 2 now holds row 1's stage and
    // Update waits for row 3. The stage stays on the beat, as its ticks are not touched.
    next->map = current->map;
    current->map = nullptr;
    ++currentIndex;
    StartRoutine(Preload(false));
}

eng::Routine AllModLoader::Switch() {
    isSwitching = true;
    if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading(kFadeSeconds);
    // Waits out the overlay's fade so the exchange happens behind it. The battle and rows are
    // looked up only afterwards, since they may have changed during the wait.
    co_await eng::WaitSeconds{kFadeSeconds};

    GameController* battle = Battle();
    TimingMap* current = GetCurrentMap();
    TimingMap* next = GetNextMap();
    if (battle && current && next && next->map && owner) {
        MapData& data = *owner;
        std::vector<eng::Ref<Character>> kept;
        if (MapData* leaving = current->map.get()) {
            // Moved out first, the kept singers stay on the beat.
            for (eng::Ref<Character>* singer : {&data.myPlayer, &data.opPlayer, &data.partnerPlayer})
                if (KeepSinger(*singer, *leaving)) kept.emplace_back(*singer);
            // The stage comes off the beat while it still exists, then it is destroyed and its row
            // emptied. Only then does the index move, as current has to mean the leaving row until
            // here.
            battle->RemoveTick(leaving);
            eng::Object::Destroy(leaving->gameObject());
            current->map = nullptr;
        }
        ++currentIndex;
        SetCurrentMap();
        // Those the new row replaced go with the row they came from.
        for (const eng::Ref<Character>& singer : kept)
            if (singer && singer != data.myPlayer && singer != data.opPlayer && singer != data.partnerPlayer)
                eng::Object::Destroy(singer->gameObject());
        if (TimingMap* shown = GetCurrentMap(); shown && shown->map) battle->AddTick(shown->map.get());
    }

    // The next stages load before the overlay fades out. isSwitching is cleared last, and also
    // when the checks above failed, so Update cannot start a second switch in between or stay
    // blocked.
    eng::Routine preload = Preload(false);
    co_await preload;
    if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading(kFadeSeconds);
    isSwitching = false;
}

}  // namespace bb
