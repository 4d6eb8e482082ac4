// What a menu's controller does to the level state when its scene wakes: the ordered song list
// a notes-upward song left behind is rebuilt while that direction still holds, and only then
// is the direction put back to the ordinary highway. Game scenes leave both alone.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace bb::test {
namespace {

using SC = SceneController;

// Songs that have no notes-upward chart drop out of the list rebuilt for that direction.
std::shared_ptr<SongData> MixedCatalogue() {
    auto data = std::make_shared<SongData>();
    auto add = [&](const char* id, int week, bool noteUp) {
        auto song = std::make_shared<Song>(id, "", id, "", true, false, true, true);
        song->week = song->authoredWeek = week;
        song->hasNoteUpMode = noteUp;
        data->listSong.push_back(song);
    };
    add("tutorial", 0, true);
    add("down-only", 1, false);
    add("both-ways", 1, true);
    add("down-only-too", 2, false);
    add("up-and-down", 2, true);
    return data;
}

std::vector<std::string> Ids(const std::vector<SongPtr>& songs) {
    std::vector<std::string> out;
    for (const SongPtr& s : songs) out.push_back(s->id);
    return out;
}

class SceneWake : public SceneWorldTest {
protected:
    // A notes-upward song has just been played: the list was narrowed for it and flagged.
    LevelController* AfterANotesUpwardSong() {
        LevelController* level = MakeLevel(MixedCatalogue());
        level->gameMode = GameMode::FreePlay;
        level->gameNoteDirection = NoteDirection::DOWN_TO_UP;
        level->StartGame(GameMode::FreePlay, "both-ways");
        Enter(SC::SCENE_GAME_NOTE_UP);
        return level;
    }
};

class SceneWakeTest : public SceneWake, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneWakeTest, ReturningFromANotesUpwardSongRebuildsTheListBeforeResettingTheDirection) {
    LevelController* level = AfterANotesUpwardSong();
    ASSERT_TRUE(level->needUpdateListSong);
    level->listSong.clear();  // whatever the song left, the wake builds it anew

    Enter(GetParam());
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"tutorial", "both-ways", "up-and-down"}))
        << "rebuilt for the upward direction still in force";
    EXPECT_FALSE(level->needUpdateListSong);
    EXPECT_EQ(level->gameNoteDirection, NoteDirection::UP_TO_DOWN);
}

INSTANTIATE_TEST_SUITE_P(Menus, SceneWakeTest,
                         ::testing::Values(SC::SCENE_HOME, SC::SCENE_MODE_SELECT, SC::SCENE_LEVEL_SELECT),
                         [](const auto& tp) { return std::string(tp.param); });

TEST_F(SceneWake, InTheGameSceneItChangesNothing) {
    LevelController* level = AfterANotesUpwardSong();
    const std::vector<std::string> before = Ids(level->listSong);
    eng::GameObject::Create("ControllerInGame")->AddComponent<MenuController>();
    EXPECT_EQ(level->gameNoteDirection, NoteDirection::DOWN_TO_UP);
    EXPECT_TRUE(level->needUpdateListSong);
    EXPECT_EQ(Ids(level->listSong), before);
}

TEST_F(SceneWake, WithoutARebuildRequestOnlyTheDirectionIsReset) {
    LevelController* level = MakeLevel(MixedCatalogue());
    level->gameNoteDirection = NoteDirection::DOWN_TO_UP;
    level->needUpdateListSong = false;
    const std::vector<std::string> before = Ids(level->listSong);
    Enter(SC::SCENE_MODE_SELECT);
    EXPECT_EQ(Ids(level->listSong), before);
    EXPECT_EQ(level->gameNoteDirection, NoteDirection::UP_TO_DOWN);
}

TEST_F(SceneWake, WithoutALevelStateAMenuStillWakes) {
    Enter(SC::SCENE_MODE_SELECT);
    EXPECT_TRUE(controller);
}

}  // namespace
}  // namespace bb::test
