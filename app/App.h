#pragma once
// One run of the game: the back ends chosen for a window or headless, the scenes, the loop.
#include "app/AppOptions.h"
#include "app/Scenes.h"

namespace app {

// What a run shows: who registers its scenes and which one opens first.
struct SceneSet {
    void (*registerScenes)(eng::World& world) = RegisterScenes;
    const char* firstScene = kFirstScene;
    bool (*isBattleShown)() = IsBattleShown;
};

// Returns the process exit status.
int Run(const AppOptions& options, const SceneSet& scenes = {});

// --check-content: checks the built content (and the asset packs' source folders beside it),
// prints one line per problem on standard output; 0 when there is none, else 1.
int CheckContent();

}  // namespace app
