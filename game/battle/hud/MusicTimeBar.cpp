/*
 * Shows how far the song has run as a clock of the time left, a number of elapsed seconds and a
 * slider. Start puts the widgets in their resting state and binds the skip button; Update then
 * works out the times from the music while the battle plays. Each widget is optional, and a click
 * on skip only raises an event carrying timeSkip.
 */
#include "game/battle/hud/MusicTimeBar.h"

#include <charconv>
#include <cmath>

#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/music/ISongClockSource.h"
#include "game/music/MusicController.h"
#include "game/state/CommonHelpers.h"

namespace bb {

namespace {

std::string NumberText(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

void MusicTimeBar::Start() {
    if (sliderTime) sliderTime->setValue(0.f);
    if (txtTimeLeft) txtTimeLeft->setText("00:00");
    if (txtTime) txtTime->gameObject()->SetActive(false);
    if (buttonSkipTime) {
        buttonSkipTime->gameObject()->SetActive(false);
        skipClick_ = buttonSkipTime->onClick.SubscribeScoped([this] { OnBtnSkipTimeClick(); });
    }
}

void MusicTimeBar::Update() {
    if (!battleView || !battleView->IsPlaying()) return;
    const MusicController* music = battleView->Music();
    if (!music || !music->musicPlayer) return;
    const SongPtr song = music->currentSong ? music->currentSong : battleView->CurrentSong();
    const float start = song ? song->startTime : 0.f;
    const float end = song ? song->endTime : 0.f;
    // An end time of 0 means the track's own length counts: start 10 and end 70 give 60 seconds,
    // while start 10 and no end on a 90-second track give 80.
    const float duration = end > 0.f ? end - start : music->musicPlayer->GetLength() - start;
    const float elapsed = music->GetCurrentTimePlay() - start;
    if (txtTimeLeft) txtTimeLeft->setText(CommonHelpers::FormatClockTime(std::ceil(duration - elapsed)));
    // Cut to tenths, not rounded: 12.37 becomes 123.7, then 123, then 12.3.
    if (txtTime) txtTime->setText(NumberText(std::trunc(elapsed * 10.f) / 10.f));
    if (sliderTime && duration > 0.f) sliderTime->setValue(elapsed / duration);
}

void MusicTimeBar::OnBtnSkipTimeClick() { onSkipTime.Invoke(timeSkip); }

}  // namespace bb
