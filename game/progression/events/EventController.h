#pragma once
// The event screen, in the scene named after the event: the event's weeks with their songs and,
// between them, the rows of rewards. Next plays the week in turn, or first claims the rewards
// of the week just played; claimed rewards unlock their items on the selection screens.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/state/catalogue/EventData.h"
#include "game/state/scene/SceneController.h"
#include "game/state/scene/SceneObjectPool.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng

namespace bb {

class WeekEventItem;

class EventController : public SceneController {
public:
    static constexpr const char* kNullDataLog = "Event data null error";
    // Where a missing catalogue sends the player, and Quit: the week picker and mode select
    // live on the one mode-select scene, used when these are not registered.
    static constexpr const char* kWeekSelectScene = "WeekSelect";
    static constexpr const char* kQuitScene = "ModeSelect";
    static constexpr float kRewardShownSeconds = 3.f;
    static constexpr float kScrollSeconds = 2.f;

    eng::Ref<eng::GameObject> tListHolder;
    std::shared_ptr<ObjectTemplate> gWeekItem;
    std::shared_ptr<ObjectTemplate> gRewardItem;
    eng::Ref<eng::Text> txtName;
    eng::Ref<eng::GameObject> btnNext;
    eng::Ref<eng::GameObject> btnQuit;
    eng::Ref<WeekEventItem> gRewardReceive;
    eng::Ref<eng::ScrollRect> scrollbar;

    void PlayNextWeek();
    void ReceiveReward(const std::vector<EventReward>& rewards, int week);
    void Quit();

    // The rows of the last build, in list order.
    const std::vector<eng::Ref<WeekEventItem>>& Rows() const { return rows_; }
    // Where the list scrolls to: the week in play over the last week, 0..1.
    static float ScrollTarget(int currentWeek, int maxWeek);
    // `name` when it is a registered scene, else `fallback`.
    static std::string KnownScene(const std::string& name, const std::string& fallback);

protected:
    void Start() override;

private:
    const EventData* Data() const;
    bool BuildList();
    void MissingData();
    eng::Routine ScrollCor(float target);
    eng::Routine ReloadAfterRewardCor();

    std::vector<eng::Ref<WeekEventItem>> rows_;
};

}  // namespace bb
