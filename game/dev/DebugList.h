#pragma once
// The developer console's commands, in debug builds only:
//   kc N     "Khong chet"         N >= 0: the battle cannot be lost; N < 0: it can again
//   uw N     "Unlock Story Mode"  story weeks up to N unlocked (stored)
//   sc       "Swap Character"     the player sings the other side; a running battle swaps now
// Lines come from DevConsole (standard input) and run on the main thread.
#ifndef NDEBUG
#include <functional>
#include <string>
#include <vector>

#include "game/state/scene/Singleton.h"

namespace bb {

class DebugList : public Singleton<DebugList> {
public:
    struct Command {
        std::string name;
        std::string description;
        int arguments = 0;  // whole numbers after the name
        std::function<void(const std::vector<int>&)> run;
    };

    // Hidden while a developer plays; shown by nobody else.
    std::vector<eng::Ref<eng::GameObject>> listTestObjects;

    void NotDie(int n);
    void UnlockStoryModeWeek(int week);
    void SwapCharacter();

    const std::vector<Command>& GetCommands() const { return commands_; }
    // One console line ("uw 3"). False, with a log line, when no command has that name or its
    // numbers do not read.
    bool RunCommand(const std::string& line);

protected:
    void Awake() override;

private:
    std::vector<Command> commands_;
};

}  // namespace bb
#endif
