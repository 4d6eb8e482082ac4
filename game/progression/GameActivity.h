#pragma once
// Base of every activity kind: a fresh random id per activity, kept while unhandled.
#include <string>

#include "game/progression/IGameActivity.h"

namespace bb {

class GameActivity : public IGameActivity {
public:
    GameActivity();

    const std::string& Id() const override { return id_; }
    bool DropWhenUnhandled() const override { return false; }

    // A random id in the canonical 8-4-4-4-12 form of lower-case hex digits.
    static std::string NewGuid();

private:
    std::string id_;
};

}  // namespace bb
