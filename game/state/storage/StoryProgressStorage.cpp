/*
 * Reads and writes one integer through the inherited typed Load and Save; a missing key reads as
 * 0.
 */
#include "game/state/storage/StoryProgressStorage.h"

namespace bb {
namespace {

constexpr const char* kCurrentWeekUnlockKey = "current-week-unlock";

}  // namespace

int StoryProgressStorage::GetCurrentWeekUnlock() { return Load(kCurrentWeekUnlockKey, 0); }

void StoryProgressStorage::SetCurrentWeekUnlock(int week) { Save(kCurrentWeekUnlockKey, week); }

}  // namespace bb
