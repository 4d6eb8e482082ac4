/*
 * Tests whether the data folder accepts writes and, if not, logs it and hooks the next scene load
 * to put up the warning panel.
 */
#include "game/screens/popups/StorageNotice.h"

#include <memory>

#include "engine/core/Core.h"
#include "engine/storage/DataFolder.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/screens/popups/SomethingWentWrong.h"

namespace bb {

void StorageNotice::ShowOnFirstScreen(eng::World& world) {
    // Shared with the listener, which outlives this call and stays registered: later loads find
    // the flag set and return.
    auto shown = std::make_shared<bool>(false);
    world.AddSceneLoadedListener([shown](const eng::Scene&) {
        if (*shown) return;
        *shown = true;
        eng::GameObject* canvas = PopupPanels::CreateCanvas("StorageNotice", 100);
        PopupPanels::CreateSomethingWentWrong(PopupPanels::SafeArea(canvas))->ShowWarning(kText);
    });
}

bool StorageNotice::CheckDataFolder(eng::World& world) {
    if (eng::DataFolder::CanWrite()) return false;
    eng::Log::Error("DataFolder :: " + eng::DataFolder::Path().string() +
                    " cannot be written :: progress is kept in memory for this run");
    ShowOnFirstScreen(world);
    return true;
}

}  // namespace bb
