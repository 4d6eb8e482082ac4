#pragma once
// What the program calls once before the first scene, and the application's own signals.
#include "engine/core/base/Event.h"

namespace bb {

// The program's links (GameWiring) and the built-in overlays, toasts and hints.
void InitGame();

// The window lost (true) or regained (false) the player's focus: raises ApplicationPaused.
void OnApplicationPause(bool paused);
// Listened to by what the app going to the background concerns: a song in play pauses.
eng::Event<bool>& ApplicationPaused();

}  // namespace bb
