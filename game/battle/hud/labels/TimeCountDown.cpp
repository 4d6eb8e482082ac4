#include "game/battle/hud/labels/TimeCountDown.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text/Text.h"
#include "game/state/common/CommonHelpers.h"

namespace bb {

namespace {

// Summed frame times land a hair either side of a whole second; a millisecond is nothing to
// the player but decides whether "1" or "0" shows on the frame the second runs out.
constexpr double kTolerance = 1e-3;

// The seconds a player sees: rounded up, never below zero.
int ShownSeconds(float time) { return std::max(0, static_cast<int>(std::ceil(static_cast<double>(time) - kTolerance))); }

}  // namespace

double TimeCountDown::Now() const { return world().time().unscaledTime; }

void TimeCountDown::Start() {
    if (!text) text = GetComponent<eng::Text>();
    // A run asked for before the first frame keeps its callbacks.
    if (time > 0.f && !running_) StartRun(static_cast<int>(time));
}

void TimeCountDown::StartRun(int seconds, std::function<void(bool)> onFinish, std::function<void(int)> onTick) {
    if (!text) text = GetComponent<eng::Text>();
    time = static_cast<float>(seconds);
    lastUpdate_ = Now();
    running_ = true;
    updateText_ = true;
    onFinish_ = std::move(onFinish);
    onTick_ = std::move(onTick);
    lastWholeSecond_ = seconds;
    WriteLabel();
}

void TimeCountDown::Stop() { running_ = false; }

int TimeCountDown::GetTime() const { return static_cast<int>(std::trunc(time)); }

void TimeCountDown::setText(eng::Text* label) { text = label; }

void TimeCountDown::Update() {
    if (!running_) return;
    if (static_cast<double>(time) < kTolerance) {
        running_ = false;
        if (onFinish_) {
            auto finish = onFinish_;  // the callback may start a new run and replace it
            finish(true);
        }
        if (!running_) return;
    }
    const double now = Now();
    const double passed = now - lastUpdate_;
    if (passed + kTolerance < static_cast<double>(updateInterval)) return;
    time -= static_cast<float>(passed);
    const int whole = ShownSeconds(time);
    if (whole < lastWholeSecond_) {
        lastWholeSecond_ = whole;
        if (onTick_) {
            auto tick = onTick_;
            tick(whole);
        }
    }
    WriteLabel();
    lastUpdate_ = now;
}

void TimeCountDown::WriteLabel() {
    if (!updateText_ || !text) return;
    const int seconds = ShownSeconds(time);
    const std::string middle = isTimeFormat ? CommonHelpers::FormatDurationText(seconds) : std::to_string(seconds);
    text->setText(prefixTxt + middle + endTxt);
}

}  // namespace bb
