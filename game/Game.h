#pragma once
// What the program calls once before the first scene: the links between subsystems that none
// of them can make on its own.
namespace bb {

void InitGame();

}  // namespace bb
