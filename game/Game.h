#pragma once
// What the program calls once before the first scene: the links between subsystems that none
// of them can make on its own.
namespace bb {

void InitGame();

// The window lost (true) or regained (false) the player's focus: a song in play pauses.
void OnApplicationPause(bool paused);

}  // namespace bb
