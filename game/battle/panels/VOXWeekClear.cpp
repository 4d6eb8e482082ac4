/*
 * Runs the week's result as a timed sequence: enabling the panel starts a routine that waits in
 * real time, gathers the scores and the following week's songs, then writes the text in steps,
 * each with a confirm sound. The routine ends by setting isShown, which keeps later enables from
 * starting it again. Singer and difficulty names pass through a UTF-8 upper-casing helper, and the
 * continue button fires its event behind a one-way flag.
 */
#include "game/battle/panels/VOXWeekClear.h"

#include <algorithm>

#include <utf8proc.h>

#include "engine/ui/text/Text.h"
#include "game/music/sound/AudioManager2.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/common/StringUtils.h"

namespace bb {
namespace {

void PlaySound(const char* name) {
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->PlaySFX(name);
}

}  // namespace

std::string VOXWeekClear::ToUpper(const std::string& text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    std::string out;
    out.reserve(text.size());
    for (utf8proc_ssize_t pos = 0; pos < size;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes + pos, size - pos, &cp);
        // Malformed input gives a negative length here; the whole original is returned then, and
        // the part already converted is dropped.
        if (used <= 0) return text;
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t n = utf8proc_encode_char(utf8proc_toupper(cp), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(n));
        pos += used;
    }
    return out;
}

void VOXWeekClear::OnEnable() {
    if (!isShown) StartRoutine(ShowResultCor());
}

eng::Routine VOXWeekClear::ShowResultCor() {
    co_await eng::WaitRealtime{0.5};
    LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetCurrentSong() : nullptr;
    // With nothing to show or nowhere to show it, the result counts as shown, so later enables do
    // not retry.
    if (!level || !song || !txtResult) {
        isShown = true;
        co_return;
    }
    const int weekScore = level->weekScore;
    // The larger of the two, so a week that beats the stored score is its own high score: 900
    // stored and 1200 played shows 1200.
    const int high =
        std::max(GameStatic::getHighScore(level->eventId + "week-" + std::to_string(level->currentWeek)), weekScore);
    const std::string info = ToUpper(song->singer) + " - " + ToUpper(DifficultyName(level->gameDifficultMode));
    const std::string scoreLine = "\nScore:" + StringUtils::getNumberDot(weekScore) +
                                  " - <color=#FBEF73>High score: " + StringUtils::getNumberDot(high) + "</color>";
    const std::vector<SongPtr> nextSongs = level->GetWeekSong(song->week + 1);
    txtResult->setText("");
    co_await eng::WaitRealtime{1.0};

    PlaySound(kConfirmSound);
    txtResult->setText(info);
    co_await eng::WaitRealtime{0.5};
    PlaySound(kConfirmSound);
    txtResult->setText(info + scoreLine);
    co_await eng::WaitRealtime{0.5};

    if (!nextSongs.empty() && level->CanUnlockNextWeek()) {
        PlaySound(kConfirmSound);
        std::string names;
        for (const SongPtr& next : nextSongs) {
            if (!names.empty()) names += " - ";
            names += next->songName;
        }
        if (txtResult2)
            txtResult2->setText("<color=#FBEF73>" + ToUpper(nextSongs.front()->singer) + "</color>\n" + names);
        if (gUnlockWeek) gUnlockWeek->SetActive(true);
        co_await eng::WaitRealtime{0.5};
    }
    // Set only at the end: an enable before this point starts the sequence again.
    isShown = true;
}

void VOXWeekClear::OnClickBtnContinue() {
    if (isLeaving_) return;
    isLeaving_ = true;
    onContinueClick.Invoke();
}

}  // namespace bb
