#pragma once
// The settings tests' world: a key-value store on a file in a private folder (so a second store
// opened on the same file shows what a kill right now would keep), an upright 720 x 1280
// screen, the local haptics switched on and cleared, and clicks by pointer like a player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/sdk/platform/Haptics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "engine/ui/UI.h"
#include "game/screens/SettingController.h"
#include "game/screens/settings/SettingsPanel.h"
#include "game/state/common/AppConstants.h"

namespace bb::test {

class SettingsTest : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        AppConstants::ResetToDefaults();
        eng::Screen::SetSize(720, 1280);
        eng::DataFolder::SetPath(Dir());
        store = std::make_unique<eng::PrefsStore>(File());
        eng::Prefs::Use(store.get());
        eng::Haptics::Use(nullptr);
        eng::Haptics::Local().Clear();
        eng::Haptics::Local().SetEnabled(true);
        world = std::make_unique<eng::World>();
    }
    void TearDown() override {
        world.reset();
        eng::Haptics::Local().Clear();
        eng::Haptics::Local().SetEnabled(true);
        eng::Prefs::Use(nullptr);
        store.reset();
        eng::DataFolder::SetPath({});
        StorageTestDir::TearDown();
    }

    std::filesystem::path File() const { return Dir() / "prefs.db"; }

    // What a fresh store on the same file reads: the saved state only.
    int SavedInt(const std::string& key, int def = -99) const { return eng::PrefsStore(File()).GetInt(key, def); }
    float SavedFloat(const std::string& key, float def = -99.f) const {
        return eng::PrefsStore(File()).GetFloat(key, def);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick();
    }

    // Press and release over the middle of `object`, each in a frame of its own.
    void Click(eng::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name() << " is not on screen";
        const glm::vec2 at = eng::RectTransform::Of(object)->GetScreenBounds().center();
        eng::Input::InjectPointer(true, at);
        Tick();
        eng::Input::InjectPointer(false, at);
        Tick();
    }

    // The panel opened the menus' way, shown and started.
    SettingController* OpenPanel() {
        SettingController* panel = OpenSettingsPanel();
        Tick();
        return panel;
    }

    // A child of the panel's box by its path ("SettingSFX/CheckBox").
    static eng::GameObject* Part(SettingController* panel, const std::string& path) {
        eng::Transform* found = panel->transform().Find("Box/" + path);
        return found ? found->gameObject() : nullptr;
    }

    std::unique_ptr<eng::PrefsStore> store;
    std::unique_ptr<eng::World> world;
};

}  // namespace bb::test
