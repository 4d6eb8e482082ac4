#pragma once
// The highest unlocked story week.
namespace bb {

class IStoryProgressStorage {
public:
    virtual ~IStoryProgressStorage() = default;
    virtual int GetCurrentWeekUnlock() = 0;
    virtual void SetCurrentWeekUnlock(int week) = 0;
};

}  // namespace bb
