// The battle's chart events: what a due event of the song does on the stage (zoom, a singer's
// animation, a change of singer, a lyric line), and how the scene's dispatcher reaches it.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/Text.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/setup/StageChartEvents.h"
#include "game/modes/textgame/TextAnimation.h"
#include "game/music/events/DataEventHandler.h"
#include "game/music/events/EventHandler.h"
#include "game/music/playback/MusicController.h"
#include "game/music/events/NoteEventItem.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

// These two stand in when an event leaves its zoom blank or writes something unreadable; a written
// 0 counts as a value and is kept.
constexpr float kDefaultMapZoom = 0.015f;
constexpr float kDefaultCameraZoom = 0.03f;

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// The cast matters: isspace is undefined for a negative char, which a byte of a non-ASCII name can
// be.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Returns a view into the caller's characters, so the text must outlive the result; text made only
// of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Works byte by byte, so chart words and singer names compare without regard to case or outer
// blanks: " Player " becomes "player".
std::string TrimLower(std::string_view text) {
    std::string out(Trim(text));
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Chart values are written with "." as the decimal point whatever the player's locale; a comma
// is not read as one (nor as a group separator), so "0,5" is not a number.
std::optional<float> ReadNumber(std::string_view text) {
    text = Trim(text);
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first; "+0.5"
    // reads as 0.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "0.5x" is refused. The finite check is needed because
    // from_chars also reads "inf" and "nan", which would otherwise spread through the zoom
    // arithmetic.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ReadInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2.0" is refused because parsing stops at the point, and a number too large for int comes
    // back as an error, not as a wrapped value.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An empty value takes the default; so does one that is not a number, with a line saying so.
float NumberOr(const std::string& value, float fallback, const char* what) {
    if (Trim(value).empty()) return fallback;
    // Tests whether a number was read, not whether it is nonzero, so "0" returns 0 and not the
    // fallback.
    if (std::optional<float> n = ReadNumber(value)) return *n;
    eng::Log::Warning(std::string("Add_Camera_Zoom :: ") + what + " '" + value + "' is not a number, using " +
                      Num(fallback));
    return fallback;
}

// Without a level controller the sides count as not swapped.
bool SidesSwapped() { return LevelController::ins && LevelController::ins->isSwapCharacter; }

// One side's singer replaced by the one named `name` from the side's list.
void ChangeSinger(MapData& stage, eng::Ref<Character>& current, std::vector<eng::Ref<Character>>& list,
                  const std::string& name, void (MapData::*tellStage)(eng::GameObject*)) {
    // `current` is only read here; the stage learns of the change through `tellStage`, called
    // last. An empty slot, or a singer already bearing exactly this name, ends the call with
    // nothing touched.
    Character* old = current.get();
    if (!old || old->gameObject()->name() == name) return;
    const bool listed = std::any_of(list.begin(), list.end(), [old](const eng::Ref<Character>& c) {
        return c.get() == old;
    });
    // The outgoing singer joins the list so that a later event can call it back by name. This
    // happens before the search, so it stays listed even when the wanted name is not found.
    if (!listed) list.emplace_back(old);
    const std::string wanted = TrimLower(name);
    Character* next = nullptr;
    // The first match in list order wins when two names differ only in case or outer blanks.
    for (const eng::Ref<Character>& c : list)
        if (c && TrimLower(c->gameObject()->name()) == wanted) {
            next = c.get();
            break;
        }
    // An unknown name leaves the present singer visible and active.
    if (!next) {
        eng::Log::Warning("Can not find character name " + wanted);
        return;
    }
    // The name matched the singer already there, only in another letter case or with blanks:
    // handing over to itself would hide it.
    if (next == old) return;
    next->gameObject()->SetActive(true);
    // The alpha must be copied before the old singer's is zeroed, or the new one would come in
    // invisible. A singer faded to 0.5 hands over at 0.5.
    next->SetAlpha(old->GetAlpha());
    old->SetAlpha(0.f);
    old->gameObject()->SetActive(false);
    (stage.*tellStage)(next->gameObject());
}

}  // namespace

// The item's own trigger runs first, for every type; then the type decides what the two texts
// mean. Both are references into the item, which must stay alive throughout the call.
void GameController::HandleEvent(const VOX::NoteEventItem& item) {
    item.InvokeTrigger();
    const std::string& value1 = item.mappingEventData1;
    const std::string& value2 = item.mappingEventData2;
    switch (item.triggerType) {
        case VOX::NoteTriggerType::Add_Camera_Zoom: {
            const float a = NumberOr(value1, kDefaultMapZoom, "map zoom");
            float b = NumberOr(value2, kDefaultCameraZoom, "camera zoom");
            // Clamping comes before the division below: a value of -1 would divide by zero. At -2
            // the factor would be -1, so b becomes -0.95 and the factor 0.05.
            if (b + 1.f < kMinZoomFactor) {
                eng::Log::Warning("Add_Camera_Zoom :: camera zoom " + Num(b) + " leaves a zoom factor of " +
                                  Num(b + 1.f) + ", clamped to " + Num(kMinZoomFactor));
                b = kMinZoomFactor - 1.f;
            }
            // Both zooms are given one beat to run, or 0 seconds when there is no music
            // controller.
            const float beat = musicController ? musicController->timePerBeat : 0.f;
            // With a factor being z + 1, the stage's works out as a + 1 / (b + 1). The defaults
            // give 0.015 - 0.03 / 1.03, about -0.0141, so a stage factor of about 0.9859.
            SetMapZoom(a - b / (b + 1.f), beat);
            SetCameraZoom(b, beat);
            break;
        }
        case VOX::NoteTriggerType::Play_Animation: {
            // Built only when it is written: a chart's animations in play allocate nothing.
            if (eng::Log::MinLevel() <= eng::LogLevel::Info)
                eng::Log::Info("Anim to play: " + value1 + " charcter " + value2);
            const bool swapped = SidesSwapped();
            MapData* stage = mapData.get();
            // With swapped sides the chart's "opponent" is the stage's myPlayer and its "player"
            // is opPlayer; the partner is unaffected.
            Character* opponent = stage ? (swapped ? stage->myPlayer : stage->opPlayer).get() : nullptr;
            Character* player = stage ? (swapped ? stage->opPlayer : stage->myPlayer).get() : nullptr;
            Character* partner = stage ? stage->partnerPlayer.get() : nullptr;
            // The opponent is the default: an empty second value, an unknown word or a number
            // other than 1 and 2 all stay with it.
            Character* target = opponent;
            const std::string who = TrimLower(value2);
            if (who == "pl" || who == "player") {
                target = player;
            } else if (who == "pt" || who == "partner") {
                target = partner;
            } else if (std::optional<int> n = ReadInteger(value2)) {
                if (*n == 1) target = player;
                else if (*n == 2) target = partner;
            }
            if (!target)
                eng::Log::Warning("Can not find character to play animation");
            else if (!Trim(value1).empty())  // an empty name would match every clip
                target->PlayAnimationByName(value1);
            break;
        }
        case VOX::NoteTriggerType::Change_Character: {
            const std::string kind = TrimLower(value1);
            // The numbers differ from those of Play_Animation: here 0 is the player, 1 the
            // opponent and 2 the partner. Words not tested below, "player" among them, fail to
            // read as an integer and end at 0; a number such as 3 matches no branch and changes
            // nothing.
            int k = 0;
            if (kind.empty()) k = 0;
            else if (kind == "pt" || kind == "partner") k = 2;
            else if (kind == "op" || kind == "opponent") k = 1;
            else k = ReadInteger(value1).value_or(0);
            eng::Log::Info("Auto Change_Character: " + value1 + " to " + value2 + " Char type " + std::to_string(k));
            MapData* stage = mapData.get();
            if (!stage) break;
            const bool swapped = SidesSwapped();
            if (k == 2) {
                ChangeSinger(*stage, stage->partnerPlayer, stage->partnerPlayers, value2, &MapData::ChangePartnerInMap);
            } else if (k == 1) {
                // Slot and list are chosen by the same swap test, so a singer leaving is listed
                // with its own side.
                ChangeSinger(*stage, swapped ? stage->myPlayer : stage->opPlayer,
                             swapped ? stage->myPlayers : stage->opPlayers, value2, &MapData::ChangeOpPlayerInMap);
            } else if (k == 0) {
                ChangeSinger(*stage, swapped ? stage->opPlayer : stage->myPlayer,
                             swapped ? stage->opPlayers : stage->myPlayers, value2, &MapData::ChangeMyPlayerInMap);
            }
            break;
        }
        case VOX::NoteTriggerType::Lyric: {
            TextAnimation* label = nullptr;
            if (eng::GameObject* stage = mapData ? mapData->gameObject() : nullptr) {
                // A first value names the stage child holding the label. If that child or its
                // TextAnimation is absent, there is no fallback to another label, only the
                // warning.
                if (!value1.empty()) {
                    if (eng::Transform* child = stage->transform().Find(value1))
                        label = child->gameObject()->GetComponent<TextAnimation>();
                } else {
                    label = stage->GetComponentInChildren<TextAnimation>(true);
                }
            }
            // An empty line ends the one shown: the line goes with its section.
            if (label && value2.empty())
                label->Hide();
            else if (label)
                label->Play(value2);
            else
                eng::Log::Warning("Can not find TextAnimation component InGameShowText");
            break;
        }
        case VOX::NoteTriggerType::None: break;
    }
}

// ---------------------------------------------------------------- the dispatcher's side

void GameController::AppendStageChartEvents() {
    VOX::EventHandler* events = VOX::EventHandler::ins.get();
    DataEventHandler* data = DataEventHandler::ins.get();
    if (!events || !data) return;
    // Registered before the lyric check, so songs without lyrics still get their events
    // dispatched.
    events->AppendNoteEventListener(data->listNoteEvents);
    const bool hasLyrics = std::any_of(data->listNoteEvents.begin(), data->listNoteEvents.end(),
                                       [](const VOX::NoteEventItem& e) { return e.triggerType == VOX::NoteTriggerType::Lyric; });
    if (!hasLyrics || !mapData) return;
    AddLyricLabel(mapData->gameObject());
    // The label types each line out a letter at a time: room for the longest, made now.
    std::size_t longest = 0;
    // Sizes are in bytes, so for multi-byte text this is at least the number of letters. Lines
    // "Go" and "Hello" give 5.
    for (const VOX::NoteEventItem& e : data->listNoteEvents)
        if (e.triggerType == VOX::NoteTriggerType::Lyric) longest = std::max(longest, e.mappingEventData2.size());
    // The same lookup a Lyric event with an empty first value makes, done after the label is added
    // so that there is one to find.
    if (auto* label = mapData->gameObject()->GetComponentInChildren<TextAnimation>(true))
        if (auto* text = label->GetComponent<eng::Text>()) text->Reserve(longest);
}

}  // namespace bb
