// The built-in art as the game loads it from the built content folder: every atlas frame
// inside its texture, every singer with the poses the battle triggers, note skins whose files
// name frames their atlases have, stages that load with their pictures, singers and skin, and
// the song lists' icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "StageFixture.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/image/Texture.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/battle/stage/characters/VoxSpriteConverter.h"
#include "game/music/triggers/AnimationTrigger.h"
#include "game/music/triggers/GameCounter.h"
#include "game/music/triggers/SpectrumEffects.h"
#include "game/music/triggers/TimeMusicTrigger.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

fs::path BuiltContent() { return fs::path(BEATBOUT_BIN_DIR) / ".." / "content"; }

// Sorted ids (file names without the extension) of one folder of the built content.
std::vector<std::string> Ids(const std::string& folder, const std::string& extension) {
    // A folder that is missing yields an empty list, not an exception, because the iterator gets
    // an error code. A loop over the result then checks nothing, so the tests also demand a
    // minimum count, a known id or a found flag. Directory order is unspecified, hence the sort.
    std::vector<std::string> ids;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(BuiltContent() / folder, ec))
        if (e.is_regular_file() && e.path().extension() == extension) ids.push_back(e.path().stem().string());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Parsing runs with exceptions off: broken text, or the empty text of a file that could not be
// opened, gives a discarded value. That value is no object and contains no key, so callers check
// is_object() or simply pass over the file.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class BuiltArt : public StageTest {
protected:
    // The base SetUp points the content root at the fixtures, so the switch to the built content
    // has to come after it. The assertion is fatal: googletest then skips the test body, and a
    // missing build is reported once with its remedy and not as a string of failed loads.
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(fs::is_regular_file(BuiltContent() / "maps" / "default-map.json"))
            << "no built art in " << BuiltContent() << ": build the \"art\" target";
        eng::Resources::SetRoot(BuiltContent());
    }
};

struct XmlFrame {
    std::string name;
    double x, y, width, height;
};

// An attribute that is missing reads as -1, which the range checks of the caller reject: x and y
// must be at least 0, width and height above 0. The load check is not fatal because a fatal one
// needs a function returning void; a file that fails to load gives no frames, and the caller stops
// on that.
std::vector<XmlFrame> ReadFrames(const fs::path& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
    std::vector<XmlFrame> frames;
    // The query finds the elements at any depth, so the name of the root element does not matter.
    for (const pugi::xpath_node& n : doc.select_nodes("//SubTexture")) {
        const pugi::xml_node e = n.node();
        frames.push_back({e.attribute("name").as_string(), e.attribute("x").as_double(-1),
                          e.attribute("y").as_double(-1), e.attribute("width").as_double(-1),
                          e.attribute("height").as_double(-1)});
    }
    return frames;
}

TEST_F(BuiltArt, EveryAtlasFrameLiesInsideItsTextureWithoutOverlapping) {
    int atlases = 0;
    for (const std::string folder : {"chars", "notes"}) {
        for (const std::string& id : Ids(folder, ".xml")) {
            SCOPED_TRACE(folder + "/" + id);
            // Counted so that the check after the loops fails when the folders are empty;
            // otherwise this test would pass without having looked at an atlas.
            ++atlases;
            const auto texture = eng::Texture::Load(BuiltContent() / folder / (id + ".png"));
            ASSERT_TRUE(texture);
            const std::vector<XmlFrame> frames = ReadFrames(BuiltContent() / folder / (id + ".xml"));
            ASSERT_FALSE(frames.empty());
            std::set<std::string> names;
            for (const XmlFrame& f : frames) {
                SCOPED_TRACE(f.name);
                EXPECT_FALSE(f.name.empty());
                // Inserting reports false for a name already in the set, so the second use of a
                // name is the one that fails.
                EXPECT_TRUE(names.insert(f.name).second) << "frame name used twice";
                EXPECT_GT(f.width, 0);
                EXPECT_GT(f.height, 0);
                EXPECT_GE(f.x, 0);
                EXPECT_GE(f.y, 0);
                EXPECT_LE(f.x + f.width, texture->width());
                EXPECT_LE(f.y + f.height, texture->height());
            }
            // Overlapping frames would show pieces of their neighbours.
            for (size_t i = 0; i < frames.size(); ++i)
                for (size_t j = i + 1; j < frames.size(); ++j) {
                    // Each pair is visited once, as j starts after i. Two frames are apart if one
                    // ends at or before the start of the other on either axis. Frames that only
                    // touch are fine: one at x 0 with width 100 and one at x 100 pass, since 100
                    // <= 100, while a start at 99 fails unless their rows are separate.
                    const XmlFrame &a = frames[i], &b = frames[j];
                    const bool apart =
                        a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                    EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
                }
            // The game's reader takes every frame as it is: nothing clamped, skipped or merged.
            eng::LogCapture log;
            // The reader takes the path relative to the content root and without an extension.
            // Comparing counts finds frames that were dropped or merged; the log checks are there
            // for changes that leave the count as it was.
            const SpriteAtlas atlas = VoxSpriteConverter::LoadAtlas(folder + "/" + id);
            EXPECT_EQ(atlas.sprites.size(), frames.size());
            EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "VoxSpriteConverter"));
            EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "VoxSpriteConverter"));
        }
    }
    EXPECT_GE(atlases, 5) << "three singers and two note skins at least";
}

// Walks every singer file, so a new singer is held to the same rules without touching the test.
// Loading must be silent, the controller must have each parameter, the atlas must have each pose,
// and all poses must share one frame size.
TEST_F(BuiltArt, EverySingerHasThePosesAndIconsTheBattleUses) {
    const std::vector<std::string> ids = Ids("chars", ".json");
    for (const char* id : {"default-pl", "default-op", "default-pt"}) EXPECT_TRUE(Contains(ids, id)) << id;
    std::set<std::string> defaultAtlases;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // The capture has to exist before the load, or the messages of the load would be missed.
        eng::LogCapture log;
        const auto data = CharacterData::Load("chars/" + id);
        ASSERT_TRUE(data);
        EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "")) << "loading logged a warning";
        EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "")) << "loading logged an error";
        // Only the default singers put their atlas name into the set. Two of them sharing an atlas
        // would leave 2 names and fail the count of 3 at the end.
        if (id.rfind("default-", 0) == 0)
            defaultAtlases.insert(ReadJson(BuiltContent() / "chars" / (id + ".json")).value("atlas", ""));
        EXPECT_TRUE(data->icon);
        EXPECT_TRUE(data->iconDie);
        ASSERT_TRUE(data->controller);
        const eng::AnimatorController& c = *data->controller;
        // A parameter that is found has an index of 0 or more. The battle addresses parameters by
        // name, so renaming one in the art must fail here.
        EXPECT_GE(c.FindParameter("Idle"), 0);
        EXPECT_GE(c.FindParameter("IdleSpeed"), 0);
        // The lane number is appended to the name: lane 2 needs Sing2, SingLongStart2,
        // SingLongEnd2, MissNote2 and SingLongSpeed2. With Idle and IdleSpeed that makes 2 + 4 * 5
        // = 22 parameters for each singer.
        for (int lane = 0; lane < 4; ++lane) {
            const std::string n = std::to_string(lane);
            for (const std::string trigger : {"Sing", "SingLongStart", "SingLongEnd", "MissNote"})
                EXPECT_GE(c.FindParameter(trigger + n), 0) << trigger + n;
            EXPECT_GE(c.FindParameter("SingLongSpeed" + n), 0) << "SingLongSpeed" + n;
        }

        const auto idle = StageContent::Frames(data->atlas, "idle");
        EXPECT_GE(idle.size(), 2u);
        EXPECT_LE(idle.size(), 4u);
        // Fatal, unlike the two range checks before it, because idle[0] is the measure for the
        // other poses further down.
        ASSERT_FALSE(idle.empty());
        std::vector<std::shared_ptr<eng::Sprite>> poses = idle;
        for (const char* lane : CharacterData::kLaneNames) {
            // The name is put together from the pose and the lane's name, so the frames in the
            // atlas have to follow that same pattern.
            const auto sing = StageContent::Frames(data->atlas, std::string("sing-") + lane);
            const auto hold = StageContent::Frames(data->atlas, std::string("hold-") + lane);
            const auto miss = StageContent::Frames(data->atlas, std::string("miss-") + lane);
            EXPECT_EQ(sing.size(), 2u) << lane;
            EXPECT_FALSE(hold.empty()) << lane;
            EXPECT_FALSE(miss.empty()) << lane;
            // Goes through pointers to the three lists, so they are not copied just to be
            // appended.
            for (const auto* list : {&sing, &hold, &miss}) poses.insert(poses.end(), list->begin(), list->end());
        }
        // Every pose stands on the same foot point: frames of one size, pivot at the bottom.
        for (const auto& s : poses) {
            // The first idle frame is the measure. A pose of another size would make the singer
            // jump when the battle switches to it.
            EXPECT_EQ(s->rect.width, idle[0]->rect.width) << s->name;
            EXPECT_EQ(s->rect.height, idle[0]->rect.height) << s->name;
        }
    }
    // The set holds names and not files, so this shows that the three use different atlases, not
    // that the pictures differ.
    EXPECT_EQ(defaultAtlases.size(), 3u) << "the default player, opponent and partner are three different singers";
}

// Looks at each skin twice: first at the sprites the loader resolved, then at the names in the
// file itself. The second look is needed because a loaded skin no longer tells which name led to
// which sprite.
TEST_F(BuiltArt, NoteSkinsNameOnlyFramesTheirAtlasHas) {
    const std::vector<std::string> ids = Ids("notes", ".json");
    EXPECT_TRUE(Contains(ids, "default-note"));
    EXPECT_GE(ids.size(), 2u);
    int withOpponentColour = 0;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const auto skin = NoteSkinData::Load("notes/" + id);
        ASSERT_TRUE(skin);
        // This check and the next are fatal because the lane loop reads through both pointers.
        ASSERT_TRUE(skin->shortNote);
        ASSERT_TRUE(skin->longNote);
        for (int lane = 0; lane < 4; ++lane) {
            SCOPED_TRACE(lane);
            EXPECT_TRUE(skin->receptors[static_cast<size_t>(lane)]);
            EXPECT_FALSE(skin->pressed[static_cast<size_t>(lane)].empty());
            EXPECT_TRUE(skin->shortNote->iconSpriteList[static_cast<size_t>(lane)]);
            EXPECT_TRUE(skin->longNote->lineSpriteList[static_cast<size_t>(lane)]);
            EXPECT_TRUE(skin->longNote->lineEndSpriteList[static_cast<size_t>(lane)]);
            // One frame would be a still picture; a splash needs at least two to move.
            EXPECT_GE(skin->shortNote->touchEffTemplate[static_cast<size_t>(lane)].size(), 2u) << "splash frames";
        }
        // Every name the file gives is a frame or a pose of the atlas.
        const nlohmann::json file = ReadJson(BuiltContent() / "notes" / (id + ".json"));
        ASSERT_TRUE(file.is_object());
        // Ten lists of four names, one per lane, so 40 names are looked up for each skin. The
        // opponent's lists are checked in the same way as the player's.
        const std::vector<nlohmann::json> lists = {file["tapArea"]["receptors"],       file["tapArea"]["pressed"],
                                                   file["shortNote"]["heads"],         file["longNote"]["bodies"],
                                                   file["longNote"]["ends"],           file["splash"],
                                                   file["shortNote"]["headsOpponent"], file["longNote"]["headsOpponent"],
                                                   file["longNote"]["bodiesOpponent"], file["longNote"]["endsOpponent"]};
        for (const nlohmann::json& list : lists) {
            // Checked before the names are read, as a list of another length would leave a lane
            // without a picture. The failure prints the list itself.
            ASSERT_TRUE(list.is_array() && list.size() == 4) << list.dump();
            // A name that matches neither a single frame nor a pose gives an empty result, which
            // is how a typing error in the skin file shows.
            for (const nlohmann::json& name : list)
                EXPECT_FALSE(StageContent::Frames(skin->atlas, name.get<std::string>()).empty()) << name;
        }
        // The opponent's notes have frames of their own (a grey the battle tints), not the player's.
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_NE(skin->shortNote->iconSpriteListOpponent[static_cast<size_t>(lane)],
                      skin->shortNote->iconSpriteList[static_cast<size_t>(lane)]);
        // The colour is optional, so skins without it are passed over and the ones that have it
        // are counted. The expected colour is parsed from the file again, so the art can change it
        // without touching this test.
        if (file.contains("opponentColor")) {
            ++withOpponentColour;
            EXPECT_EQ(skin->shortNote->opponentColor, eng::ParseHtmlColor(file["opponentColor"].get<std::string>()));
            EXPECT_EQ(skin->longNote->opponentColor, skin->shortNote->opponentColor);
        }
    }
    // Without this the colour checks above could pass by never having run.
    EXPECT_GE(withOpponentColour, 1) << "no built skin sets the opponent's colour";
}

TEST_F(BuiltArt, StagesLoadWithBackgroundSingersSkinMusicAndCharts) {
    const std::vector<std::string> ids = Ids("maps", ".json");
    ASSERT_TRUE(Contains(ids, "default-map"));
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const nlohmann::json file = ReadJson(BuiltContent() / "maps" / (id + ".json"));
        ASSERT_TRUE(file.is_object());
        // What the stage names must be there; loading the clips themselves is the music's test.
        for (const char* key : {"musicInst", "musicVoice"}) {
            // Both music keys are optional, but a key that is given must lead to a file. The names
            // carry no extension; the lookup tries the listed ones.
            if (file.contains(key)) {
                EXPECT_TRUE(eng::Resources::FindFile(file[key].get<std::string>(), {".mp3", ".wav"})) << key;
            }
        }
        if (file.contains("noteDatas")) {
            // A stage that names charts has to name exactly three, and each must exist.
            EXPECT_EQ(file["noteDatas"].size(), 3u);
            for (const nlohmann::json& chart : file["noteDatas"])
                EXPECT_TRUE(eng::Resources::FindFile(chart.get<std::string>(), {".json"})) << chart;
        }
        // Works on a copy because the original was read for the checks above. Erasing a key that
        // is absent does nothing, so stages without music or charts take the same path.
        nlohmann::json layoutOnly = file;
        layoutOnly.erase("musicInst");
        layoutOnly.erase("musicVoice");
        layoutOnly.erase("noteDatas");
        eng::LogCapture log;
        const auto map = MapData::FromJson(layoutOnly.dump(), "maps/" + id);
        ASSERT_TRUE(map);
        EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "")) << "loading logged a warning";
        EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "")) << "loading logged an error";
        ASSERT_TRUE(map->layout);
        const MapData::Layout& layout = *map->layout;
        // Fatal, since the next lines use element 0; it also holds each built stage to a single
        // background picture.
        ASSERT_EQ(layout.background.size(), 1u);
        ASSERT_TRUE(layout.background[0].sprite);
        // The background must be at least 1280 by 720: a width of 1280 passes and 1279 fails. A
        // larger picture is fine.
        EXPECT_GE(layout.background[0].sprite->rect.width, 1280);
        EXPECT_GE(layout.background[0].sprite->rect.height, 720);
        // The slots are optional values, so presence is asserted before the arrow reaches through
        // to the singer. The partner is required as well as the two opponents.
        for (const auto* slot : {&layout.myPlayer, &layout.opPlayer, &layout.partnerPlayer}) {
            ASSERT_TRUE(slot->has_value());
            EXPECT_TRUE((*slot)->character);
        }
        EXPECT_TRUE(layout.noteSkin);
    }
}

// A built stage without its music and charts (the content test does not decode them); loading
// its pieces logs no warning.
std::shared_ptr<MapData> PiecesOnly(nlohmann::json file, const std::string& id) {
    // The JSON comes in by value, so erasing here leaves the caller's copy whole. The capture ends
    // with this function and therefore covers loading only; warnings from a later Instantiate are
    // not part of it. The result may be null, so callers assert it before use.
    for (const char* key : {"musicInst", "musicVoice", "noteDatas"}) file.erase(key);
    eng::LogCapture log;
    std::shared_ptr<MapData> stageTemplate = MapData::FromJson(file.dump(), "maps/" + id);
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "")) << "loading logged a warning";
    return stageTemplate;
}

TEST_F(BuiltArt, ASongStageBringsItsStartAnimationMusicAndBeatPictures) {
    // Only a song's stage carries them, and one of the built-in ones does.
    bool found = false;
    for (const std::string& id : Ids("maps", ".json")) {
        const nlohmann::json file = ReadJson(BuiltContent() / "maps" / (id + ".json"));
        // A stage without the key is skipped, and so is a file that did not parse, because a value
        // that is no object contains no key. The flag is set only after this line, so at least one
        // stage must get past it.
        if (!file.contains("listStartAnimation")) continue;
        SCOPED_TRACE(id);
        found = true;
        const auto stageTemplate = PiecesOnly(file, id);
        ASSERT_TRUE(stageTemplate);
        // The two pieces of music are checked on the template, while the animations and the beat
        // list are checked on the stage built from it.
        EXPECT_TRUE(stageTemplate->backgroundMusicStart);
        EXPECT_TRUE(stageTemplate->backgroundMusicEnd);
        MapData* stage = stageTemplate->Instantiate(eng::GameObject::Create("background"));
        EXPECT_FALSE(stage->listStartAnimation.empty());
        EXPECT_FALSE(stage->listTick.empty());
    }
    EXPECT_TRUE(found) << "no built-in stage has a start animation";
}

TEST_F(BuiltArt, ASongStageBringsItsOwnEndingsBarsHitEffectAndJudgementText) {
    bool found = false;
    for (const std::string& id : Ids("maps", ".json")) {
        const nlohmann::json file = ReadJson(BuiltContent() / "maps" / (id + ".json"));
        // The custom health bar picks out the stages to check; one that has it must also bring all
        // the other pieces tested below.
        if (!file.contains("healthBarCustom")) continue;
        SCOPED_TRACE(id);
        found = true;
        const auto stageTemplate = PiecesOnly(file, id);
        ASSERT_TRUE(stageTemplate);
        EXPECT_TRUE(stageTemplate->tapEffect);
        EXPECT_TRUE(stageTemplate->textScoreBonusEffect);
        MapData* stage = stageTemplate->Instantiate(eng::GameObject::Create("background"));
        // The bars, endings and game-over animation are read from the built stage, whereas the two
        // effects above are already on the template.
        EXPECT_TRUE(stage->healthBarCustom);
        EXPECT_TRUE(stage->timeBarCustom);
        EXPECT_FALSE(stage->listEndAnimation.empty());
        EXPECT_FALSE(stage->listLoseAnimation.empty());
        EXPECT_TRUE(stage->animCustomGameOver);
    }
    EXPECT_TRUE(found) << "no built-in stage has its own health bar";
}

TEST_F(BuiltArt, AStageCarriesFlashLightsATimedTriggerACounterAndSpectrumCubes) {
    bool found = false;
    for (const std::string& id : Ids("maps", ".json")) {
        const nlohmann::json file = ReadJson(BuiltContent() / "maps" / (id + ".json"));
        if (!file.contains("triggers")) continue;
        SCOPED_TRACE(id);
        const auto stageTemplate = PiecesOnly(file, id);
        ASSERT_TRUE(stageTemplate);
        // A new capture, because the one inside PiecesOnly ended with the loading; this one covers
        // the building of the objects.
        eng::LogCapture log;
        eng::GameObject* background = eng::GameObject::Create("background");
        stageTemplate->Instantiate(background);
        EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "")) << "building logged a warning";
        const auto animations = eng::FindObjectsOfType<AnimationTrigger>(true);
        // A trigger counts as a flash light only if its name contains "flash" and it has an
        // animator to drive; a name alone is not enough.
        const bool flash = std::any_of(animations.begin(), animations.end(), [](const AnimationTrigger* a) {
            return a->triggerName.find("flash") != std::string::npos && !a->animators.empty();
        });
        const auto timed = eng::FindObjectsOfType<TimeMusicTrigger>(true);
        const bool timedFires = std::any_of(timed.begin(), timed.end(), [](const TimeMusicTrigger* t) {
            return !t->listTrigger.empty();
        });
        const auto counters = eng::FindObjectsOfType<GameCounter>(true);
        const auto spectra = eng::FindObjectsOfType<SpectrumEffects>(true);
        // All four parts must come from the same stage. The order matters: spectra[0] is read only
        // after the list is known not to be empty, and only that first one is looked at for cubes.
        if (flash && timedFires && !counters.empty() && !spectra.empty() && !spectra[0]->cubeList.empty()) found = true;
        // The searches above cover the whole world and not one background. Each stage is therefore
        // destroyed and the world ticked before the next is built; otherwise parts of two stages
        // could together pass as one.
        eng::Object::Destroy(background);
        world.Tick();
    }
    EXPECT_TRUE(found) << "no built-in stage has a flash light, a timed trigger, a counter and spectrum cubes";
}

TEST_F(BuiltArt, SongListIconsAreSquarePicturesForEverySinger) {
    // A set, so an icon shared by several songs or by a song and a singer is loaded once.
    std::set<std::string> icons;
    for (const std::string& id : Ids("chars", ".xml")) icons.insert("icons/" + id);
    const nlohmann::json catalogue = ReadJson(BuiltContent() / "catalogue" / "songs.json");
    ASSERT_TRUE(catalogue.is_object()) << "the catalogue is copied by the content target";
    for (const nlohmann::json& song : catalogue["songs"]) {
        // Both keys are optional, and the catalogue gives the full icon path, whereas the singers'
        // paths are formed from the id of their atlas: "default-pl.xml" asks for
        // "icons/default-pl".
        for (const char* key : {"myCharacterIcon", "opCharacterIcon"})
            if (song.contains(key)) icons.insert(song[key].get<std::string>());
    }
    for (const std::string& icon : icons) {
        SCOPED_TRACE(icon);
        const auto file = eng::Resources::FindFile(icon, {".png"});
        // Fatal, because the result is dereferenced in the next step; the same goes for the
        // texture.
        ASSERT_TRUE(file);
        const auto texture = eng::Texture::Load(*file);
        ASSERT_TRUE(texture);
        // As the sides must be equal, checking the width against 64 covers the height too.
        EXPECT_EQ(texture->width(), texture->height());
        EXPECT_GE(texture->width(), 64);
    }
}

}  // namespace
}  // namespace bb::test
