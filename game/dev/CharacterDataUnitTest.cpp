/*
 * Tests singer objects for the parts they need and turns each gap into a line that is both logged
 * as an error and returned. CheckAll joins what CheckCharacter finds for each object in turn, so
 * one broken singer does not hide the next.
 */
#include "game/dev/CharacterDataUnitTest.h"

#include "engine/core/base/Log.h"
#include "engine/render/animation/Animator.h"
#include "game/battle/stage/characters/Character.h"

namespace bb {

std::vector<std::string> CharacterDataUnitTest::CheckCharacter(const eng::GameObject& object) {
    const std::string& name = object.name();
    eng::Log::Info("START Checking character " + name);
    std::vector<std::string> problems;
    auto report = [&](const char* what) {
        problems.push_back(name + what);
        eng::Log::Error(problems.back());
    };
    const Character* character = object.GetComponent<Character>();
    // Without the component there is nothing more to inspect, so this one line stands for the
    // whole object and the reads below never meet a null pointer.
    if (!character) {
        report(" :: thieu class Character.cs");
        return problems;
    }
    if (!character->idleClip) report(" :: Character thieu idleClip");
    if (!character->iconDie) report(" :: Character thieu iconDie");
    if (!character->icon) report(" :: Character thieu icon");
    // An animator that has no controller counts as the same problem as no animator at all.
    if (!character->animator || !character->animator->controller()) report(" :: Character thieu animator");
    return problems;
}

std::vector<std::string> CharacterDataUnitTest::CheckAll() const {
    std::vector<std::string> problems;
    for (const eng::Ref<eng::GameObject>& object : listCharacters) {
        // An empty slot is skipped without a report.
        if (!object) continue;
        std::vector<std::string> found = CheckCharacter(*object);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace bb
