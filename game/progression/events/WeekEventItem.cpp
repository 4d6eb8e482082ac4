/*
 * Fills one row of the event list from the event data and the level state's current week. One
 * SetData overload draws a week, the other a set of rewards with an icon for each. The reward
 * overload also decides whether the row can be claimed and, if so, stores an action that OnClick
 * runs, which hands the rewards to EventController::ReceiveReward.
 */
#include "game/progression/events/WeekEventItem.h"

#include "engine/ui/UI.h"
#include "game/progression/assets/ProgressionIcons.h"
#include "game/progression/events/EventController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/common/StringUtils.h"

namespace bb {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void WeekEventItem::SetData(const EventWeekSetting* setting, int week) {
    LevelController* level = LevelController::ins.get();
    const int current = level ? level->currentWeek : 0;
    const int maxWeek = level ? level->GetMaxWeekLocal() : 0;
    // The setting's own index wins over the argument, and the marks and songs below follow it.
    // Without a setting, week 2 is titled "WEEK 3" and shown on normal.
    weekIndex = setting ? setting->index : week;
    if (txtName) txtName->setText(setting ? Upper(setting->weekName) : "WEEK " + std::to_string(weekIndex + 1));
    if (txtHardMode) txtHardMode->setText(Upper(DifficultyName(setting ? setting->hardMode : DifficultMode::normal)));
    SetShown(gGlow, weekIndex == current);
    // With current week 2, weeks 0 and 1 are marked finished and week 2 glows.
    SetShown(gFinished, weekIndex < current);
    SetShown(gNext, type != WeekEventItemType::reward || weekIndex == maxWeek - 1);
    const std::vector<SongPtr> songs = level ? level->GetWeekSong(weekIndex) : std::vector<SongPtr>{};
    for (std::size_t i = 0; i < listTxtTrackName.size(); ++i) {
        eng::Text* text = listTxtTrackName[i].get();
        if (!text) continue;
        const bool shown = i < songs.size();
        // Lines without a song are switched off, and switched on again if the row is refilled with
        // more songs.
        text->gameObject()->SetActive(shown);
        if (shown) text->setText(songs[i]->songName);
    }
}

void WeekEventItem::SetData(const std::vector<EventReward>& list) {
    rewards = list;
    clickAction = nullptr;
    // An empty list leaves the marks and icons as they were, but the old claim action is already
    // gone.
    if (rewards.empty()) return;
    LevelController* level = LevelController::ins.get();
    const std::string eventId = level ? level->eventId : std::string();
    const int current = level ? level->currentWeek : 0;
    const int maxWeek = level ? level->GetMaxWeekLocal() : 0;
    const EventReward& first = rewards.front();
    weekIndex = first.weekIndex;
    const bool claimed = first.IsClaimed(eventId);
    // A week counts as played once the current week has moved past it.
    const bool claimable = first.weekIndex < current && !claimed;
    if (claimable) {
        // The action owns copies, so it does not depend on this row or on its `rewards` list
        // staying unchanged.
        const std::vector<EventReward> claim = rewards;
        const int week = first.weekIndex;
        clickAction = [claim, week] {
            if (EventController* screen = eng::FindObjectOfType<EventController>()) screen->ReceiveReward(claim, week);
        };
    }
    SetShown(gGlow, claimable);
    SetShown(gFinished, claimed);
    SetShown(gNext, !(type == WeekEventItemType::reward && first.weekIndex == maxWeek));
    if (!tRewardHolder || !gTemplateRewardItem) return;
    // Removes the icons of an earlier fill, which would otherwise stay beneath the new ones.
    for (eng::Transform* child : tRewardHolder->transform().children()) eng::Object::Destroy(child->gameObject());
    const float step = 150.f;
    // Centres the icons around 0: two rewards sit at -75 and 75, three at -150, 0 and 150.
    const float left = -step * 0.5f * static_cast<float>(rewards.size() - 1);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        eng::GameObject* icon = gTemplateRewardItem->Instantiate(tRewardHolder.get());
        if (!icon) continue;
        eng::RectTransform::Of(icon)->setAnchoredPosition({left + step * static_cast<float>(i), 0.f});
        if (auto* image = icon->GetComponent<eng::Image>())
            if (!rewards[i].rewardIcon.empty())
                if (auto sprite = ProgressionIcons::Load(rewards[i].rewardIcon)) image->setSprite(sprite);
        if (auto* label = icon->GetComponentInChildren<eng::Text>(true))
            label->setText(std::string(EventRewardLabel(rewards[i].rewardType)));
    }
}

void WeekEventItem::OnClick() {
    // Empty on week rows and on rewards that are claimed or not yet due; calling an empty
    // std::function would throw.
    if (clickAction) clickAction();
}

}  // namespace bb
