#include "game/screens/kit/NumberRunning.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/ui/text/Text.h"
#include "game/state/common/CommonHelpers.h"

namespace bb {
namespace {

// Truncated towards zero, but a quotient that only misses a whole number by float rounding
// (1000 / (1 s / 0.02 s) comes out at 19.9999996) keeps that whole number. Never more than the
// whole distance, so a vanishing time ends on the next frame instead of overflowing.
double TruncatedStep(double exact, double distance) {
    const double bound = std::abs(distance);
    if (!std::isfinite(exact)) return exact > 0 ? bound : -bound;
    const double nearest = std::round(exact);
    const double truncated = std::abs(exact - nearest) < 1e-4 ? nearest : std::trunc(exact);
    return std::clamp(truncated, -bound, bound);
}

int AsInt(double step) {
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(step, -kMax, kMax));
}

}  // namespace

void NumberRunning::Start() {
    if (!text) text = GetComponent<eng::Text>();
}

void NumberRunning::setText(eng::Text* value) { text = value; }

void NumberRunning::startRun(double from, double to, float seconds, std::function<void()> done) {
    numFrom = from;
    numTo = to;
    onDone = std::move(done);
    if (from == to) {
        // Nothing to count: done once, and no run that would report it again.
        isRunning = false;
        ShowValue();
        if (onDone) onDone();
        return;
    }
    if (!(seconds > 0.f)) {
        numFrom = numTo;
        Finish();
        return;
    }
    const double frameTime = eng::Time::deltaTime();
    stepValue_ = TruncatedStep((to - from) * frameTime / seconds, to - from);
    if (stepValue_ == 0) stepValue_ = to > from ? 1 : -1;
    step = AsInt(stepValue_);
    isRunning = true;
}

void NumberRunning::Update() {
    if (!isRunning) return;
    const double s = stepValue_;
    if ((s >= 1 && numFrom < numTo - s) || (s < 1 && numFrom > numTo - s)) {
        numFrom += s;
        ShowValue();
    } else {
        numFrom = numTo;
        Finish();
    }
}

void NumberRunning::Finish() {
    isRunning = false;
    ShowValue();
    if (onDone) {
        std::function<void()> done = onDone;  // it may start another run
        done();
    }
}

std::string NumberRunning::FormatValue(double value) const {
    std::string number;
    if (isDotFormat) {
        number = CommonHelpers::FormatNumberWithSeparators(value);
    } else {
        // Digits, never an exponent: a count of 1e15 reads as the whole number.
        char buffer[400];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        number = ec == std::errc() ? std::string(buffer, end) : std::string();
    }
    return prefix + number + suffix;
}

void NumberRunning::ShowValue() {
    if (!text) text = GetComponent<eng::Text>();
    if (text) text->setText(FormatValue(numFrom));
}

}  // namespace bb
