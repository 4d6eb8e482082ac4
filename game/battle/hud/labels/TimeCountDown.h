#pragma once
// A label counting whole seconds down on the real-time clock, so it keeps counting while the
// game is paused or slowed: "prefix" + seconds left (or their spelled-out duration) + "end".
// Optional callbacks hear each second passing and the end.
#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

class TimeCountDown : public eng::Component {
public:
    eng::Ref<eng::Text> text;  // its own label when not set
    bool isTimeFormat = false;
    std::string prefixTxt, endTxt;
    float time = 0.f;            // seconds left
    float updateInterval = 1.f;  // seconds between label updates

    // onFinish(true) once the time is out; onTick(s) for each whole second s reached.
    void StartRun(int seconds, std::function<void(bool)> onFinish = nullptr, std::function<void(int)> onTick = nullptr);
    void Stop();
    // Whole seconds left, truncated.
    int GetTime() const;
    void setText(eng::Text* label);
    void setUpdateTextFlag(bool on) { updateText_ = on; }
    bool isRunning() const { return running_; }

protected:
    void Start() override;
    void Update() override;

private:
    double Now() const;
    void WriteLabel();

    bool running_ = false;
    bool updateText_ = false;
    int lastWholeSecond_ = 0;
    double lastUpdate_ = 0.0;
    std::function<void(bool)> onFinish_;
    std::function<void(int)> onTick_;
};

}  // namespace bb
