/*
 * Keeps a table of console commands and runs one line of text against it. Awake fills the table;
 * RunCommand splits the line into a name and whole numbers, compares them with the table entry and
 * calls its handler. The handlers change state held elsewhere: a static flag of the battle
 * controller, the stored story progress and the level state.
 */
#ifndef NDEBUG
#include "game/dev/DebugList.h"

#include <charconv>
#include <sstream>

#include "engine/core/base/Log.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/content/MapData.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/StorageServices.h"

namespace bb {

void DebugList::Awake() {
    Singleton<DebugList>::Awake();
    for (eng::Ref<eng::GameObject>& object : listTestObjects)
        if (object) object->SetActive(false);
    // The number in each row is how many arguments RunCommand demands before it calls the handler,
    // and that is what makes a[0] valid in these lambdas.
    commands_ = {
        {"kc", "Khong chet", 1, [this](const std::vector<int>& a) { NotDie(a[0]); }},
        {"uw", "Unlock Story Mode", 1, [this](const std::vector<int>& a) { UnlockStoryModeWeek(a[0]); }},
        {"sc", "Swap Character", 0, [this](const std::vector<int>&) { SwapCharacter(); }},
    };
}

void DebugList::NotDie(int n) {
    // Zero counts as on: "kc 0" switches it on and "kc -1" off.
    GameController::notDie = n >= 0;
    eng::Log::Info(std::string("DebugList :: kc :: ") + (GameController::notDie ? "on" : "off"));
}

void DebugList::UnlockStoryModeWeek(int week) {
    StorageServices::Instance().GetStoryProgressStorage().SetCurrentWeekUnlock(week);
    eng::Log::Info("DebugList :: uw :: " + std::to_string(week));
}

void DebugList::SwapCharacter() {
    LevelController* level = LevelController::ins.get();
    if (!level) {
        eng::Log::Warning("DebugList :: sc :: no level state");
        return;
    }
    // The flag flips with or without a battle; when one is running and has a stage, that stage is
    // swapped as well so it follows at once.
    level->isSwapCharacter = !level->isSwapCharacter;
    if (GameController* battle = GameController::THIS.get())
        if (MapData* stage = battle->mapData.get()) stage->SwapCharacter();
    eng::Log::Info(std::string("DebugList :: sc :: ") + (level->isSwapCharacter ? "swapped" : "not swapped"));
}

bool DebugList::RunCommand(const std::string& line) {
    std::istringstream words(line);
    std::string name;
    // A blank line has no name and ends here without a log line.
    if (!(words >> name)) return false;
    for (const Command& command : commands_) {
        if (command.name != name) continue;
        std::vector<int> numbers;
        bool readable = true;
        for (std::string word; words >> word;) {
            int n = 0;
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
            // The whole word must be used up: "3" reads, while "3x" stops early and "99999999999"
            // does not fit an int, so either one clears the flag for the entire line.
            readable = readable && ec == std::errc() && end == word.data() + word.size();
            numbers.push_back(n);
        }
        if (!readable || static_cast<int>(numbers.size()) != command.arguments) {
            eng::Log::Warning("DebugList :: " + name + " needs " + std::to_string(command.arguments) +
                              " whole number(s) :: " + line);
            return false;
        }
        command.run(numbers);
        return true;
    }
    // Reached only when no name matched; the warning then lists the known commands as help.
    std::string known;
    for (const Command& command : commands_) known += "\n  " + command.name + "  " + command.description;
    eng::Log::Warning("DebugList :: unknown command :: " + line + known);
    return false;
}

}  // namespace bb
#endif
