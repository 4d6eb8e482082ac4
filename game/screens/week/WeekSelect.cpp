/*
 * Moves through the story weeks and redraws the screen for the one in LevelController's
 * currentWeek. Enabling the picker or pressing an arrow changes currentWeek first and then calls
 * ShowWeek, which draws a local week from its songs or falls back to a banner for a week without
 * songs. When ShowWeek returns false, Step goes on to the next candidate. A local week also gets a
 * fresh card, whose singer listens to the beat through a subscription that is replaced together
 * with the card.
 */
#include "game/screens/week/WeekSelect.h"

#include <algorithm>

#include <utf8proc.h>

#include "engine/core/scene/Resources.h"
#include "engine/ui/UI.h"
#include "game/battle/hud/labels/HighScore.h"
#include "game/music/sound/AudioManager2.h"
#include "game/music/playback/BPMTick.h"
#include "game/screens/week/WeekSelectItem.h"
#include "game/services/banners/BannerAds.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Upper case letter by letter, accented ones too; bytes that are not UTF-8 are kept.
std::string Upper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t at = 0;
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    while (at < size) {
        utf8proc_int32_t code = 0;
        // The remaining size is passed, so a sequence cut off at the end of the text is reported
        // as an error and not read past the end.
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &code);
        if (length <= 0) {
            // A bad byte is copied as it is and the scan moves on by one, so the loop always gets
            // to the end.
            out.push_back(text[static_cast<std::size_t>(at)]);
            ++at;
            continue;
        }
        // Four bytes hold the longest UTF-8 character. The input moves by length and the output by
        // written, as the two cases of a letter may differ in size.
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_toupper(code), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        at += length;
    }
    return out;
}

int UnlockedWeek(const LevelController& level) {
    return LevelController::GetCurrentWeekUnlock(level.eventId, level.gameNoteDirection);
}

}  // namespace

void WeekSelect::Awake() { ins = this; }

void WeekSelect::OnDestroy() {
    // Another picker may have registered itself since; its entry must stay.
    if (ins.get() == this) ins = nullptr;
}

void WeekSelect::OnEnable() {
    LevelController* level = LevelController::ins.get();
    if (!level) return;
    // Progress can run past the last week: with week 5 unlocked and a maximum of 3, the picker
    // opens on 3.
    level->currentWeek = std::min(UnlockedWeek(*level), level->GetMaxWeek());
    // A capped week that cannot be shown (a remote week without its banner) gives way to the
    // nearest one below it, so the screen and the state agree.
    if (!ShowWeek()) Step(-1);
}

void WeekSelect::OnDisable() {
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->StopBGM();
}

void WeekSelect::NextWeek() { Step(1); }

void WeekSelect::PrevWeek() { Step(-1); }

void WeekSelect::Step(int by) {
    LevelController* level = LevelController::ins.get();
    if (!level) return;
    const int maxWeek = level->GetMaxWeek();
    // Weeks run from 0 to maxWeek, so these tries reach each of them. With a maximum of 3,
    // stepping forward from 2 tries 3, 0, 1, 2 and then 3 again.
    for (int tries = 0; tries <= maxWeek + 1; ++tries) {
        if (by > 0)
            level->currentWeek = level->currentWeek >= maxWeek ? 0 : level->currentWeek + 1;
        else
            level->currentWeek = level->currentWeek < 1 ? maxWeek : level->currentWeek - 1;
        if (ShowWeek()) return;
    }
    // Nothing at all can be shown: keep the state on what the screen shows.
    if (shownWeek >= 0) level->currentWeek = shownWeek;
}

bool WeekSelect::ShowBannerWeek(int week) {
    // ShowWeek is the caller and has already checked both the level state and bannerAds.
    LevelController& level = *LevelController::ins;
    if (level.GetMaxWeekLocal() >= week) return false;  // an empty local week
    // The index is checked against the list because the list is empty until banners have been
    // fetched.
    const int index = level.GetWeekBannerIndex();
    if (index < 0 || index >= static_cast<int>(BannerAds::listWeekBanner.size())) return false;
    std::shared_ptr<BannerAds::WeekBanner> banner = BannerAds::listWeekBanner[static_cast<std::size_t>(index)];
    if (!banner) return false;
    eng::Log::Info("Show banner " + banner->ToJson().dump());
    bannerAds->SetData(banner);
    bannerAds->Show();
    if (currentWeek) currentWeek->setText(Upper(banner->week));
    // A remote week is not played here: neither a lock nor a start over its banner.
    SetShown(gLockWeek, false);
    SetShown(gStartGame, false);
    shownWeek = week;
    return true;
}

void WeekSelect::ReplaceTemplate(const std::string& weekId) {
    if (currentWeekItem && tWeekItemHolder) {
        // Unsubscribe while the old card still exists: its character tells whether there is a
        // subscription to drop.
        if (currentWeekItem->character && bPMTick) bPMTick->onTick.Unsubscribe(tickSubscription_);
        eng::Object::Destroy(currentWeekItem->gameObject());
        currentWeekItem = nullptr;
    }
    if (!tWeekItemHolder) return;
    std::shared_ptr<WeekTemplate> look = eng::Resources::Load<WeekTemplate>(WeekTemplate::kPrefix + weekId);
    // A week without a card of its own gets the default one.
    if (!look) look = eng::Resources::Load<WeekTemplate>(WeekTemplate::kDefault);
    if (!look) return;
    currentWeekItem = look->Instantiate(tWeekItemHolder.get());
    listTracks = currentWeekItem->listTrack;
    if (currentWeekItem->character && bPMTick) {
        // The callback holds a Ref and looks the singer up on each beat, so a beat that comes
        // after the card is destroyed does nothing.
        eng::Ref<WeekSinger> singer = currentWeekItem->character;
        tickSubscription_ = bPMTick->onTick.Subscribe([singer](int bpm) {
            if (WeekSinger* s = singer.get()) s->Tick(bpm);
        });
    }
}

bool WeekSelect::ShowWeek() {
    LevelController* level = LevelController::ins.get();
    if (!level) return false;
    const int week = level->currentWeek;
    const int unlocked = UnlockedWeek(*level);
    const std::vector<SongPtr> songs = level->GetWeekSong(week);
    if (songs.empty()) return bannerAds ? ShowBannerWeek(week) : false;
    // A banner left from a remote week would otherwise stay over the local one.
    if (bannerAds) bannerAds->gameObject()->SetActive(false);

    ReplaceTemplate(songs.front()->weekId);
    // This must follow ReplaceTemplate, which swaps listTracks for the new card's lines. On a card
    // with four lines, a week of three songs hides the last line, and a fifth song would not be
    // listed.
    for (std::size_t j = 0; j < listTracks.size(); ++j) {
        eng::Text* line = listTracks[j].get();
        if (!line) continue;
        const bool shown = j < songs.size();
        line->gameObject()->SetActive(shown);
        if (shown) line->setText(songs[j]->songName);
    }
    if (highScore) highScore->RefreshInfo("week-" + std::to_string(week));
    if (currentWeek) currentWeek->setText(Upper(songs.front()->singer));
    // The unlocked week itself can be played: with 2 unlocked, week 2 shows the start button and
    // week 3 the lock.
    SetShown(gLockWeek, unlocked < week);
    SetShown(gStartGame, unlocked >= week);
    shownWeek = week;
    level->LoadMapData(true, nullptr);
    return true;
}

}  // namespace bb
