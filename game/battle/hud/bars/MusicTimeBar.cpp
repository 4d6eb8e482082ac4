/*
 * Fills the labels and slider of a song's time bar from the battle's music clock. Start puts
 * everything at zero and hides the developer readout and skip button, then Update works out the
 * song's span, the time played and the time left every frame. The last whole second shown is kept
 * between frames, both to spare the label needless writes and to tell whether it has been filled
 * at all.
 */
#include "game/battle/hud/bars/MusicTimeBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/music/playback/MusicController.h"

namespace bb {

namespace {

// The shortest digits that read back as the same float, whatever the locale: 12.3f gives "12.3".
std::string NumberText(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

// Minutes and seconds, both of two digits ("00:56", "03:05"): one look from the count-down to
// the last second.
std::string MusicTimeBar::ClockText(float seconds) {
    // Rounds up, so a started second still counts: 55.2 reads 00:56, and 00:00 comes only when
    // nothing is left. Negative input reads 00:00.
    const long total = seconds > 0.f ? static_cast<long>(std::ceil(seconds)) : 0L;
    char text[24];
    std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    return text;
}

void MusicTimeBar::Start() {
    if (sliderTime) sliderTime->setValue(0.f);
    if (txtTimeLeft) txtTimeLeft->setText(ClockText(0.f));
    if (txtTime) txtTime->gameObject()->SetActive(false);
    if (buttonSkipTime) {
        buttonSkipTime->gameObject()->SetActive(false);
        skipClick_ = buttonSkipTime->onClick.SubscribeScoped([this] { OnBtnSkipTimeClick(); });
    }
}

void MusicTimeBar::Update() {
    if (!battleView) return;
    const MusicController* music = battleView->Music();
    if (!music || !music->musicPlayer) return;
    const SongPtr song = music->currentSong ? music->currentSong : battleView->CurrentSong();
    const float start = song ? song->startTime : 0.f;
    const float end = song ? song->endTime : 0.f;
    // An end time of 0 means the song runs to the end of its music. Start 5 and end 65 give 60
    // seconds; at position 20 that is 15 elapsed, 45 left and the slider at 0.25.
    const float duration = end > 0.f ? end - start : music->musicPlayer->GetLength() - start;
    const bool playing = battleView->IsPlaying();
    // Outside play the bar stands still, once it reads the time left where the song stands:
    // the whole song during the count-down before the music.
    if (!playing && (duration <= 0.f || shownSeconds_ >= 0)) return;
    const float elapsed = std::max(0.f, music->GetCurrentTimePlay() - start);
    const float left = duration - elapsed;
    const long seconds = left > 0.f ? static_cast<long>(std::ceil(left)) : 0L;
    if (txtTimeLeft && seconds != shownSeconds_) txtTimeLeft->setText(ClockText(static_cast<float>(seconds)));
    shownSeconds_ = seconds;
    if (!playing) return;
    // Cut to tenths, not rounded: 12.37 shows 12.3.
    if (txtTime) txtTime->setText(NumberText(std::trunc(elapsed * 10.f) / 10.f));
    if (sliderTime && duration > 0.f) sliderTime->setValue(elapsed / duration);
}

void MusicTimeBar::OnBtnSkipTimeClick() { onSkipTime.Invoke(timeSkip); }

}  // namespace bb
