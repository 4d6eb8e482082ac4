#pragma once
// A number text that counts from one value to another, one step per frame, the step chosen so
// the count takes about the given seconds at the current frame rate.
#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

class NumberRunning : public eng::Component {
public:
    // The own text when not set.
    eng::Ref<eng::Text> text;
    double numFrom = 0;
    double numTo = 0;
    std::string prefix;
    std::string suffix;
    float timeRun = 0.f;
    // Thousands separators and no decimals (else the plain number).
    bool isDotFormat = false;

    std::function<void()> onDone;
    int step = 0;  // the step as a whole number; counts past the int range keep theirs exactly
    bool isRunning = false;

    // Counts from `from` to `to` over about `seconds`; `done` runs once the end value shows.
    // Equal ends run `done` at once and start nothing; no time left shows the end value at once.
    void startRun(double from, double to, float seconds, std::function<void()> done);

    void setPrefix(std::string value) { prefix = std::move(value); }
    void setSuffic(std::string value) { suffix = std::move(value); }
    void setText(eng::Text* value);

    // prefix + the number + suffix, as the text shows it.
    std::string FormatValue(double value) const;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowValue();
    void Finish();

    double stepValue_ = 0;
};

}  // namespace bb
