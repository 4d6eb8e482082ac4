#pragma once
// A fresh world per test with the real song-list scenes registered over the menu fixtures of
// the scene tests (store, data folder, scripted ads, the fake pack service, toasts and the
// loading overlays), and a small catalogue: two local weeks and one week that comes in a pack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/screens/freeplay/FreePlayController.h"
#include "game/screens/freeplay/FreePlayScene.h"
#include "game/screens/songs/SongUI.h"
#include "game/scenes/SceneTestSupport.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/catalogue/SongData.h"

namespace bb::test {

struct SongSpec {
    const char* id;
    const char* name;
    const char* singer;
    int week;
    bool builtIn = true;
    bool noteUp = true;
};

inline std::shared_ptr<SongData> MakeCatalogue(const std::vector<SongSpec>& specs) {
    auto data = std::make_shared<SongData>();
    for (const SongSpec& s : specs) {
        auto song = std::make_shared<Song>(s.id, s.id, s.name, s.singer, false, false, true, true);
        song->week = song->authoredWeek = s.week;
        song->weekId = "week-" + std::to_string(s.week);
        song->isIncludeInBuild = s.builtIn;
        song->hasNoteUpMode = s.noteUp;
        song->opCharacterIcon = "icons/op-" + std::to_string(s.week);
        data->listSong.push_back(song);
    }
    return data;
}

inline const std::vector<SongSpec>& DefaultSongs() {
    static const std::vector<SongSpec> songs = {
        {"tutorial", "Khởi động", "Coach Pim", 0},
        {"bien-xanh", "Biển Xanh", "Dưa Leo", 1},
        {"gio-dem", "Gió Đêm", "Dưa Leo", 1},
        {"mua-ha", "Mùa Hạ", "Quạt Máy", 2},
        {"pack-song", "Xa Xôi", "Volt Luơn", 3, false},
    };
    return songs;
}

class FreePlayTest : public SceneWorldTest {
protected:
    void SetUp() override {
        SceneWorldTest::SetUp();
        eng::Screen::SetSize(720, 1280);
        ListSongController::listAllSongs.clear();
    }
    void TearDown() override {
        SceneWorldTest::TearDown();
        ListSongController::listAllSongs.clear();
        eng::Screen::SetSize(1280, 720);
    }

    // The level state over the catalogue, then the named list scene, started.
    void OpenList(const std::string& scene = SceneController::SCENE_LEVEL_SELECT,
                  const std::vector<SongSpec>& songs = DefaultSongs()) {
        level = MakeLevel(MakeCatalogue(songs));
        eng::DontDestroyOnLoad(level->gameObject());
        world.RegisterScene(scene, [this, scene] {
            ++built[scene];
            screen = FreePlayScene::Build(scene);
            controller = screen.get();
        });
        Enter(scene);
        world.RunFrames(2);
        ASSERT_TRUE(screen);
    }

    ListSongController& List() { return *screen->listSongController; }
    std::vector<std::string> ListedIds() {
        std::vector<std::string> ids;
        for (const SongPtr& song : List().listSongs) ids.push_back(song->id);
        return ids;
    }
    // The rows the list view shows now, top first.
    std::vector<SongUI*> ShownRows() {
        std::vector<SongUI*> rows;
        auto* view = screen->gameObject() ? eng::FindObjectsOfType<eng::RecyclingListView>().front() : nullptr;
        if (!view) return rows;
        for (int r = view->visibleRange().first; r <= view->visibleRange().last; ++r)
            if (eng::GameObject* cell = view->GetCell(r)) rows.push_back(cell->GetComponent<SongUI>());
        return rows;
    }
    SongUI* RowOf(const std::string& id) {
        for (SongUI* row : ShownRows())
            if (row && row->songID == id) return row;
        return nullptr;
    }

    eng::InputField& SearchBox() { return *eng::FindObjectsOfType<eng::InputField>().front(); }
    // The box is the strip's last element: swipe the strip to its end to reach it.
    void TapSearchBox() {
        eng::GameObject::Find("TabStrip")->GetComponent<eng::ScrollRect>()->setHorizontalNormalizedPosition(1.f);
        world.RunFrames(2);
        Click(SearchBox().gameObject());
    }

    void Click(eng::GameObject* target) {
        const glm::vec2 centre = eng::RectTransform::Of(target)->GetScreenBounds().center();
        eng::Input::InjectPointer(true, centre);
        world.Tick();
        eng::Input::InjectPointer(false, centre);
        world.Tick();
    }
    void Type(const std::string& text) {
        eng::Input::InjectText(text);
        world.Tick();
    }
    void Key(eng::Key key) {
        eng::Input::InjectKey(key, true);
        world.Tick();
        eng::Input::InjectKey(key, false);
        world.Tick();
    }

    eng::Ref<LevelController> level;
    eng::Ref<FreePlayController> screen;
};

}  // namespace bb::test
