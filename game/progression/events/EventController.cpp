/*
 * Drives the event screen from the event data held by LevelController. Start enters event mode and
 * BuildList lays out a row per week, with a reward row after a week that has rewards, before
 * ScrollCor slides to the week in play. PlayNextWeek either claims the previous week's rewards or
 * starts the week's first song. ReceiveReward grants rewards and reloads the scene, so the rows
 * are built again from the new claim state. Methods that need the event data fetch it anew and
 * leave through MissingData when it is null.
 */
#include "game/progression/events/EventController.h"

#include <algorithm>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/UI.h"
#include "game/music/sound/AudioManager2.h"
#include "game/progression/events/WeekEventItem.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/catalogue/SongData.h"

namespace bb {
namespace {

constexpr float kRowGap = 12.f;

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, which a signed char can hold, hence
    // the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

float EventController::ScrollTarget(int currentWeek, int maxWeek) {
    // Guards the division when the event has a single week. Otherwise week 1 of a last week 4
    // gives 0.25, and a week past the last is clamped to 1.
    if (maxWeek <= 0) return 0.f;
    return std::clamp(static_cast<float>(currentWeek) / static_cast<float>(maxWeek), 0.f, 1.f);
}

std::string EventController::KnownScene(const std::string& name, const std::string& fallback) {
    return !name.empty() && eng::World::Current().HasScene(name) ? name : fallback;
}

// The pointer looks into the level state's eventSongData, so it must not be kept once that
// catalogue is replaced.
const EventData* EventController::Data() const {
    LevelController* level = LevelController::ins.get();
    return level && level->eventSongData ? &level->eventSongData->eventData : nullptr;
}

void EventController::MissingData() {
    eng::Log::Error(kNullDataLog);
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
    LoadScene(KnownScene(kWeekSelectScene, SCENE_MODE_SELECT));
}

void EventController::Start() {
    LevelController* level = LevelController::ins.get();
    if (!Data()) {
        MissingData();
        return;
    }
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
    // `level` needs no check of its own: Data() is null whenever LevelController is.
    level->EnterEventMode();
    if (txtName) txtName->setText(Upper(Data()->eventName));
    BuildList();
}

bool EventController::BuildList() {
    const EventData* data = Data();
    LevelController* level = LevelController::ins.get();
    if (!data || !level) {
        MissingData();
        return false;
    }
    // Cleared before the holder and template check, so Rows() is empty rather than stale when the
    // build stops there.
    rows_.clear();
    if (!tListHolder || !gWeekItem || !gRewardItem) return false;
    for (eng::Transform* child : tListHolder->transform().children()) eng::Object::Destroy(child->gameObject());
    const int maxWeek = level->GetMaxWeekLocal();
    float y = 0.f;
    auto place = [&](eng::GameObject* row) {
        auto* rect = eng::RectTransform::Of(row);
        const float height = rect->sizeDelta().y;
        // `y` is the depth used so far and a row is placed by its middle. A first row 220 high
        // sits at -110 and moves `y` to 232; a reward row 170 high then sits at -317.
        rect->setAnchoredPosition({0.f, -y - height * 0.5f});
        y += height + kRowGap;
        if (auto* item = row->GetComponent<WeekEventItem>()) rows_.emplace_back(item);
        return row->GetComponent<WeekEventItem>();
    };
    // The last week is included, so maxWeek 3 gives four week rows.
    for (int week = 0; week <= maxWeek; ++week) {
        if (eng::GameObject* row = gWeekItem->Instantiate(tListHolder.get()))
            if (WeekEventItem* item = place(row)) item->SetData(data->GetWeekSetting(week), week);
        const std::vector<EventReward> rewards = data->GetWeekReward(week);
        if (rewards.empty()) continue;
        if (eng::GameObject* row = gRewardItem->Instantiate(tListHolder.get()))
            if (WeekEventItem* item = place(row)) item->SetData(rewards);
    }
    auto* content = eng::RectTransform::Of(tListHolder.get());
    // The content gets the summed row heights, with a gap after the last row as well, so the
    // scroll range fits what was built.
    content->setSizeDelta({content->sizeDelta().x, y});
    if (scrollbar && maxWeek > 0) StartRoutine(ScrollCor(ScrollTarget(level->currentWeek, maxWeek)));
    return true;
}

eng::Routine EventController::ScrollCor(float target) {
    // The weeks run down the list: the week in play is `target` of the way from the top.
    const float goal = 1.f - target;
    // A normalized position of 1 is the top, so a target of 0.25 scrolls to 0.75.
    const float from = scrollbar ? scrollbar->verticalNormalizedPosition() : goal;
    float elapsed = 0.f;
    while (elapsed < kScrollSeconds) {
        co_await eng::WaitFrame{};
        elapsed += eng::Time::deltaTime();
        // The view may be gone after a frame's wait, so the reference is read again each time
        // round.
        eng::ScrollRect* scroll = scrollbar.get();
        if (!scroll) co_return;
        // Capped at 1 so that the last step lands on the goal even when a frame overshoots the
        // duration.
        const float t = std::min(elapsed / kScrollSeconds, 1.f);
        scroll->setVerticalNormalizedPosition(from + (goal - from) * t);
    }
}

void EventController::PlayNextWeek() {
    const EventData* data = Data();
    LevelController* level = LevelController::ins.get();
    if (!data || !level) {
        MissingData();
        return;
    }
    int week = level->currentWeek;
    const std::vector<EventReward> previous = data->GetWeekReward(week - 1);
    // The first reward's claim state stands for the whole week. This check comes before the wrap
    // below: with last week 3 and currentWeek 4, week 3's rewards are claimed first, and a later
    // press goes back to week 0.
    if (!previous.empty() && !previous.front().IsClaimed(data->eventId)) {
        ReceiveReward(previous, week - 1);
        return;
    }
    if (week > level->GetMaxWeekLocal()) {
        // The level state, its unlock record and the local `week` are all reset together, because
        // the code below reads both `week` and level->currentWeek.
        level->currentWeek = 0;
        LevelController::SetCurrentWeekUnlock(level->eventId, 0, level->gameNoteDirection);
        week = 0;
    }
    DifficultMode difficulty = DifficultMode::normal;
    if (const EventWeekSetting* setting = data->GetWeekSetting(week))
        difficulty = setting->hardMode;
    else
        eng::Log::Warning("EventController :: week " + std::to_string(week) + " has no setting, played on normal");
    level->gameDifficultMode = difficulty;
    const std::vector<SongPtr> songs = level->GetWeekSong(level->currentWeek);
    if (songs.empty()) {
        eng::Log::Warning("EventController :: week " + std::to_string(week) + " has no songs");
        return;
    }
    StartRoutine(StartSongRoutine(songs.front(), GameMode::EventMode, difficulty, false));
    eng::Analytics::Instance().DesignEvent("Event:" + data->eventId + ":play_week_" + std::to_string(week));
}

void EventController::ReceiveReward(const std::vector<EventReward>& rewards, int week) {
    const EventData* data = Data();
    if (!data) {
        MissingData();
        return;
    }
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->PlaySFX(kConfirmSound);
    if (WeekEventItem* panel = gRewardReceive.get()) {
        panel->SetData(rewards);
        // The rewards are not granted yet, so SetData may have just set a claim action on the
        // panel; it is dropped so that the panel cannot claim them a second time.
        panel->clickAction = nullptr;
        if (panel->gNext) panel->gNext->SetActive(false);
        panel->gameObject()->SetActive(true);
    }
    data->GrantWeekRewards(week);
    StartRoutine(ReloadAfterRewardCor());
    eng::Analytics::Instance().DesignEvent("Event:" + data->eventId + ":receive_reward_week_" + std::to_string(week));
}

eng::Routine EventController::ReloadAfterRewardCor() {
    co_await eng::WaitSeconds{kRewardShownSeconds};
    if (WeekEventItem* panel = gRewardReceive.get()) panel->gameObject()->SetActive(false);
    LevelController* level = LevelController::ins.get();
    // The event's scene bears the event id, so this loads the same screen again. Without a level
    // state the name is empty and KnownScene returns the fallback.
    LoadScene(KnownScene(level ? level->eventId : std::string(), SCENE_MODE_SELECT));
}

void EventController::Quit() {
    if (LevelController* level = LevelController::ins.get()) level->QuitEventMode();
    LoadScene(KnownScene(kQuitScene, SCENE_MODE_SELECT));
}

}  // namespace bb
