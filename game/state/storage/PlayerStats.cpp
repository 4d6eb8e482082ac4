/*
 * Keeps launch and song counts, experience and the gun id in the key-value store, with one
 * in-memory copy of the gun id beside it. The getters and setters call EnsureLoaded first, so
 * whichever runs first in a run fixes that copy. Count getters go to the store each time, and
 * their setters write and then save.
 */
#include "game/state/storage/PlayerStats.h"

#include <optional>

#include "engine/storage/Prefs.h"
#include "game/state/common/AppConstants.h"

namespace bb {
namespace {

constexpr const char* kPlayGameCountKey = "number_time_play_game";
constexpr const char* kPlaySongCountKey = "number_time_play_song";
constexpr const char* kCurrentGunIdKey = "current_gun_id";

// Empty until the class is first used in this run: the store is only set up once the app
// has opened it, so reading at program start would see an empty one.
std::optional<std::string>& CachedGunId() {
    static std::optional<std::string> id;
    return id;
}

std::string ReadGunId() { return eng::Prefs::GetString(kCurrentGunIdKey, AppConstants::DEFAULT_GUN_ID); }

}  // namespace

void PlayerStats::EnsureLoaded() {
    if (!CachedGunId()) CachedGunId() = ReadGunId();
}

int PlayerStats::GetPlayGameCount() {
    EnsureLoaded();
    return eng::Prefs::GetInt(kPlayGameCountKey, 0);
}

void PlayerStats::SetPlayGameCount(int count) {
    EnsureLoaded();
    eng::Prefs::SetInt(kPlayGameCountKey, count);
    eng::Prefs::Save();
}

void PlayerStats::IncreasePlayGameCount() { SetPlayGameCount(GetPlayGameCount() + 1); }

int PlayerStats::GetPlaySongCount() {
    EnsureLoaded();
    return eng::Prefs::GetInt(kPlaySongCountKey, 0);
}

void PlayerStats::SetPlaySongCount(int count) {
    EnsureLoaded();
    eng::Prefs::SetInt(kPlaySongCountKey, count);
    eng::Prefs::Save();
}

void PlayerStats::IncreasePlaySongCount() { SetPlaySongCount(GetPlaySongCount() + 1); }

int PlayerStats::GetPlayerExp() {
    EnsureLoaded();
    return eng::Prefs::GetInt(PLAYER_EXP_KEY, 0);
}

// Reads the store and not the copy, so it sees a SetCurrentGunId at once.
std::string PlayerStats::GetCurrentGunId() {
    EnsureLoaded();
    return ReadGunId();
}

// The copy is filled before the write and not changed by it: with "a" stored and this as the first
// call, passing "b" leaves currentGunId() at "a" while GetCurrentGunId() gives "b".
void PlayerStats::SetCurrentGunId(const std::string& id) {
    EnsureLoaded();
    eng::Prefs::SetString(kCurrentGunIdKey, id);
}

// The reference points into the optional, so it is no longer valid after ResetRunState.
std::string& PlayerStats::currentGunId() {
    EnsureLoaded();
    return *CachedGunId();
}

void PlayerStats::ResetRunState() {
    isFirstHomeEntry = true;
    isFreeRevivalShown = false;
    CachedGunId().reset();
}

}  // namespace bb
