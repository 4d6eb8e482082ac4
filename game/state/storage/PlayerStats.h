#pragma once
// The player's counters that belong to no song (app launches, songs started, experience,
// chosen gun), kept in the key-value store, and two flags that live for one run.
#include <string>

namespace bb {

class PlayerStats {
public:
    PlayerStats() = delete;

    // Key of the stored player experience.
    static inline const std::string PLAYER_EXP_KEY = "player_exp";

    // The home screen's first visit in this run; the home screen clears it.
    static inline bool isFirstHomeEntry = true;
    // The free revival has been offered in this run.
    static inline bool isFreeRevivalShown = false;

    // App launches ("number_time_play_game"). Set stores and saves the store at once.
    static int GetPlayGameCount();
    static void SetPlayGameCount(int count);
    static void IncreasePlayGameCount();

    // Songs started ("number_time_play_song"). Set stores and saves at once.
    static int GetPlaySongCount();
    static void SetPlaySongCount(int count);
    static void IncreasePlaySongCount();

    static int GetPlayerExp();

    // "current_gun_id", AppConstants::DEFAULT_GUN_ID while none is stored.
    static std::string GetCurrentGunId();
    // Stores without an explicit save: the value sits in the store's memory and reaches the
    // file with the next Prefs::Save, at the latest the one the app makes when it quits.
    static void SetCurrentGunId(const std::string& id);

    // The chosen gun as read from the store the first time the class was used in this run;
    // the gun picker writes it together with SetCurrentGunId.
    static std::string& currentGunId();

    // Back to the state of a fresh run: flags to their initial values, and the gun is read
    // from the store again at the next use. The app never calls it; tests do.
    static void ResetRunState();

private:
    static void EnsureLoaded();
};

}  // namespace bb
