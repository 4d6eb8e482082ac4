#include "ContentFiles.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "Notes.h"

namespace art {
namespace {

using nlohmann::ordered_json;

// Short decimals in the files: 0.03, not 0.029999999329447746.
double Round(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

ordered_json LaneList(const std::string& prefix) {
    ordered_json list = ordered_json::array();
    for (const char* lane : kNoteLaneNames) list.push_back(prefix + lane);
    return list;
}

ordered_json Slot(const std::string& character, const MapSlot& slot) {
    return ordered_json{{"character", character},
                        {"position", {Round(slot.position.x), Round(slot.position.y)}},
                        {"scale", {1, 1}},
                        {"order", slot.order}};
}

}  // namespace

std::string CharacterFileJson(const CharacterStyle& st, int frameHeight) {
    // The figure stands on the frame's bottom edge less the outline's width.
    const float foot = 3.f * st.size / 100.f;
    ordered_json j{
        {"atlas", "chars/" + st.id},
        // Two frames a pose at 10 per second: a sung note shows for a fifth of a second.
        {"frameRate", 10},
        {"idleSpeedScale", 1},
        {"offsetShowCam", 1},
        {"foot", {0, Round(foot)}},
        {"focus", {0, Round(static_cast<float>(frameHeight) * 0.55f / 100.f)}},
        {"isPlayerTemplate", st.role == "player"},
        {"characterSelectionScale", 1},
        {"color", "#ffffff"},
        {"healthBarColor", ToHexColor(st.healthBarColor)},
        {"icon", "icon"},
        {"iconDie", "icon-die"},
    };
    return j.dump(2) + "\n";
}

std::string NoteSkinFileJson(const NoteSkinStyle& st) {
    ordered_json lanes = ordered_json::array();
    for (float x : st.lanesX) lanes.push_back(Round(x));
    ordered_json j{
        {"atlas", "notes/" + st.id},
        {"lanes", lanes},
        {"tapArea", {{"receptors", LaneList("receptor-")}, {"pressed", LaneList("pressed-")}}},
        {"shortNote", {{"heads", LaneList("arrow-")}, {"headsOpponent", LaneList("arrow-op-")}}},
        {"longNote",
         {{"heads", LaneList("arrow-")},
          {"bodies", LaneList("hold-")},
          {"ends", LaneList("hold-end-")},
          {"headsOpponent", LaneList("arrow-op-")},
          {"bodiesOpponent", LaneList("hold-op-")},
          {"endsOpponent", LaneList("hold-end-op-")}}},
        {"splash", LaneList("splash-")},
    };
    if (st.opponent) j["opponentColor"] = ToHexColor(*st.opponent);
    return j.dump(2) + "\n";
}

// The camera pans and zooms between the singers; the backdrop is drawn larger than the view
// so its edges never come into sight.
constexpr double kBackdropScale = 1.4;

std::string MapFileJson(const MapChoice& c, const MapLayout& layout, const SongMap* song) {
    ordered_json j = ordered_json::object();
    j["background"] = ordered_json::array({ordered_json{{"image", "stages/" + c.stage},
                                                        {"position", {0, 0}},
                                                        {"scale", {kBackdropScale, kBackdropScale}},
                                                        {"order", -100}}});
    // A switcher row may leave a singer out.
    if (!c.player.empty()) j["myPlayer"] = Slot(c.player, layout.myPlayer);
    if (!c.opponent.empty()) j["opPlayer"] = Slot(c.opponent, layout.opPlayer);
    if (!c.partner.empty()) j["partnerPlayer"] = Slot(c.partner, layout.partnerPlayer);
    j["noteSkin"] = c.noteSkin;
    if (song) {
        // The audio and chart names the content tool writes for the song.
        if (song->hasVocal) {
            j["musicInst"] = "MusicData/" + song->fileId + "_Inst";
            j["musicVoice"] = "MusicData/" + song->fileId + "_Voices";
        } else {
            j["musicInst"] = "MusicData/" + song->fileId;
        }
        j["noteDatas"] = {"Level/" + song->fileId + "-easy", "Level/" + song->fileId,
                          "Level/" + song->fileId + "-hard"};
        if (!song->piecesJson.empty()) {
            const ordered_json pieces = ordered_json::parse(song->piecesJson);
            for (auto it = pieces.begin(); it != pieces.end(); ++it) j[it.key()] = *it;
        }
    }
    j["isAllowChangeCharacter"] = true;
    return j.dump(2) + "\n";
}

}  // namespace art
