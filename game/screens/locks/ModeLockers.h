#pragma once
// The five mode locks: each its constant (capped by the weeks the game has) and its warning.
#include "game/screens/locks/ModeLocker.h"

namespace bb {

class TwoDuelerModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

class NodeUpModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

class ShottingGameModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

class ChallengeModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

class SkyStepModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

}  // namespace bb
