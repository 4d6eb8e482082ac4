/*
 * Builds a song record, derives its file names and search forms, and stores its two per-song
 * unlocks. The unlocks live in Prefs under keys made from the song's id, apart from the record
 * that SaveTo and LoadFrom carry. The search forms are not saved; they are made again whenever a
 * record is constructed or fully loaded.
 */
#include "game/state/catalogue/Song.h"

#include <atomic>
#include <utility>

#include "engine/core/base/Log.h"
#include "engine/storage/Prefs.h"
#include "game/state/storage/BinarySaveStore.h"
#include "game/state/storage/StoredKey.h"
#include "game/state/common/StringUtils.h"

namespace bb {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// Four strings stand side by side in the order id, file id, name, singer, so a swapped pair still
// compiles. The body runs after the members are set, as UpdateSearchNames reads them.
Song::Song(std::string id_, std::string fileId_, std::string songName_, std::string singer_, bool unlock_,
           bool isOnline, bool hasSongData_, bool hasVocal_)
    : songName(std::move(songName_)),
      singer(std::move(singer_)),
      id(std::move(id_)),
      fileId(std::move(fileId_)),
      hasVocal(hasVocal_),
      unlock(unlock_),
      IsOnline(isOnline),
      hasSongData(hasSongData_) {
    UpdateSearchNames();
}

float Song::GetSpeedMultiple(DifficultMode difficulty) const {
    switch (difficulty) {
        case DifficultMode::hard: return speedMultipleHard;
        case DifficultMode::easy: return speedMultipleEasy;
        case DifficultMode::normal: break;
    }
    // Reached for normal and for any value outside the three cases.
    return speedMultiple;
}

// Returns a reference into this song, valid only while the record lives and the field is
// unchanged.
const std::string& Song::GetFileId() const { return fileId.empty() ? id : fileId; }

// Id "abc" with no fileId gives "abc_Inst" here and "abc_Voices" below; without a vocal both give
// plain "abc", the same file.
std::string Song::GetInstFileName() const { return hasVocal ? GetFileId() + "_Inst" : GetFileId(); }

std::string Song::GetVoicesFileName() const { return hasVocal ? GetFileId() + "_Voices" : GetFileId(); }

// Call this after changing songName or singer, or searches keep matching the old text.
void Song::UpdateSearchNames() {
    singerUnicode = StringUtils::ConvertStringToUnUnicode(singer);
    songNameUnicode = StringUtils::ConvertStringToUnUnicode(songName);
    // One counter serves all songs, and being atomic it gives distinct numbers across threads. The
    // first number is 1, so 0 means the forms were never made.
    static std::atomic<unsigned long long> made{0};
    searchNamesVersion = ++made;
}

bool Song::IsSwapCharacterUnlocked() const {
    // This key must come out the same as SwapCharacterKey, which the unlock writes; the same holds
    // for the note-up pair.
    if (eng::Prefs::GetInt(StoredKey(SWAP_CHARACTER_PREFIX, id), 0) >= 1) return true;
    // The hook is tested first because calling an empty std::function throws.
    return isSwapCharacterFreeByDefault && isSwapCharacterFreeByDefault(id);
}

// Both unlocks are paid for with an ad: saved at once so a crash cannot lose them.
void Song::UnlockSwapCharacter() const {
    eng::Prefs::SetInt(SwapCharacterKey(id), 1);
    eng::Prefs::Save();
}

bool Song::IsNoteUpUnlocked() const { return eng::Prefs::GetInt(StoredKey(NOTE_UP_PREFIX, id), 0) > 0; }

void Song::UnlockNoteUp() const {
    eng::Prefs::SetInt(NoteUpKey(id), 1);
    eng::Prefs::Save();
}

void Song::LogInfo() const {
    eng::Log::Info("id :: " + id + " - fileID :: " + fileId + " - songName :: " + songName + " - singer :: " + singer +
                   " - unlock :: " + TrueFalse(unlock) + " - isOnline :: " + TrueFalse(IsOnline) +
                   " - hasSongData :: " + TrueFalse(hasSongData));
}

// Field order is the file format: append new fields at the end only.
void Song::SaveTo(SaveWriter& w) const {
    w.Write(songName);
    w.Write(singer);
    w.Write(id);
    w.Write(fileId);
    w.Write(speedMultipleEasy);
    w.Write(speedMultiple);
    w.Write(speedMultipleHard);
    w.Write(hasVocal);
    w.Write(week);
    w.Write(authoredWeek);
    w.Write(weekId);
    w.Write(myCharacterIcon);
    w.Write(opCharacterIcon);
    w.Write(color);
    w.Write(isDataSwap);
    w.Write(isSelectBackground);
    w.Write(isIncludeInBuild);
    w.Write(hasNoteUpMode);
    w.Write(isFreePlayOnly);
    w.Write(startTime);
    w.Write(endTime);
    w.Write(unlock);
    w.Write(IsOnline);
    w.Write(hasSongData);
    w.Write(costAds);
}

bool Song::LoadFrom(SaveReader& r) {
    // Must read in exactly the order SaveTo writes. The chain stops at the first failed read,
    // leaving the earlier fields already overwritten, so a song that returns false is a mix of old
    // and new values.
    const bool ok = r.Read(songName) && r.Read(singer) && r.Read(id) && r.Read(fileId) &&
                    r.Read(speedMultipleEasy) && r.Read(speedMultiple) && r.Read(speedMultipleHard) &&
                    r.Read(hasVocal) && r.Read(week) && r.Read(authoredWeek) && r.Read(weekId) &&
                    r.Read(myCharacterIcon) && r.Read(opCharacterIcon) && r.Read(color) && r.Read(isDataSwap) &&
                    r.Read(isSelectBackground) && r.Read(isIncludeInBuild) && r.Read(hasNoteUpMode) &&
                    r.Read(isFreePlayOnly) && r.Read(startTime) && r.Read(endTime) && r.Read(unlock) &&
                    r.Read(IsOnline) && r.Read(hasSongData) && r.Read(costAds);
    // Also gives the song a new version, so a cached search entry for it is remade.
    if (ok) UpdateSearchNames();
    return ok;
}

}  // namespace bb
