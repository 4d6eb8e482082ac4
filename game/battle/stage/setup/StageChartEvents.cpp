#include "game/battle/stage/setup/StageChartEvents.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/modes/textgame/TextAnimation.h"
#include "game/music/events/DataEventHandler.h"
#include "game/music/events/EventHandler.h"
#include "game/state/catalogue/Song.h"

namespace bb {

namespace {

// Names the built-in charts use for a stage action they do not spell out.
struct Alias {
    const char* name;
    const char* action;
};
constexpr Alias kAliases[] = {{"Hey!", "Play Animation"}};

std::string ActionOf(const std::string& name) {
    for (const Alias& a : kAliases)
        if (name == a.name) return a.action;
    return name;
}

}  // namespace

std::vector<VOX::NoteEventItem> ReactionsFor(const std::vector<ChartEventRecord>& records) {
    std::vector<VOX::NoteEventItem> out;
    std::set<std::pair<std::string, bool>> seen;
    for (const ChartEventRecord& r : records) {
        if (!seen.insert({r.tag, r.mustHitSection}).second) continue;
        VOX::NoteEventItem item(VOX::EventHandler::ID_FOR_ALL_NOTE, r.tag, ActionOf(r.name), r.value1, r.value2,
                                r.mustHitSection, VOX::GameEventType::DATA_MUSIC_TRIGGER);
        // Events that name no stage action are left out: nothing would happen on them.
        if (item.triggerType != VOX::NoteTriggerType::None) out.push_back(std::move(item));
    }
    return out;
}

void AddStageChartEvents(const Song& song) {
    eng::GameObject::Create("EventHandler")->AddComponent<VOX::EventHandler>();
    const std::string base = "Events/" + song.GetFileId();
    std::optional<std::string> sections = eng::Resources::LoadText(base);
    std::optional<std::string> list = eng::Resources::LoadText(base + "-v2");
    if (!sections && !list) return;
    auto* data = eng::GameObject::Create("DataEventHandler")->AddComponent<DataEventHandler>();
    data->asset = std::move(sections);
    data->eventJsonV2 = std::move(list);
    // The reactions are made from the events themselves; the handler reads them again when it
    // starts.
    data->PrepareListNoteEvents();
    std::vector<ChartEventRecord> all = data->listNoteEventsData;
    all.insert(all.end(), data->listNoteEventsDataV2.begin(), data->listNoteEventsDataV2.end());
    data->listNoteEvents = ReactionsFor(all);
}

void AddLyricLabel(eng::GameObject* stage) {
    if (!stage || stage->GetComponentInChildren<TextAnimation>(true)) return;
    eng::GameObject* canvasObject = eng::GameObject::Create("LyricCanvas", stage);
    auto* scaler = canvasObject->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720.f, 1280.f};
    scaler->matchWidthOrHeight = 1.f;
    // Under the HUD's canvas (order 0): the panels and their dimming backdrops cover the line.
    canvasObject->AddComponent<eng::Canvas>()->sortingOrder = kLyricCanvasOrder;
    eng::GameObject* label = eng::GameObject::Create("InGameShowText", canvasObject);
    auto* rect = eng::RectTransform::Of(label);
    rect->SetAnchors({0.f, 0.62f}, {1.f, 0.72f});
    rect->setSizeDelta({0.f, 0.f});
    auto* text = label->AddComponent<eng::Text>();
    text->setFontSize(44);
    text->bold = true;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    // A line stays up until the next one replaces it: hidden the moment it is typed, it could
    // not be read.
    label->AddComponent<TextAnimation>()->autoHideWhenFinish = false;
    label->SetActive(false);
}

}  // namespace bb
