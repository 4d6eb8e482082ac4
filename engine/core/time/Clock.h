#pragma once
// Where the frame loop's time comes from: real time in a window, fixed steps headless.
#include <chrono>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous frame.
    virtual double NextDelta() = 0;
};

class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextDelta() override { return step_; }
    double step() const { return step_; }

private:
    double step_;
};

class RealClock final : public Clock {
public:
    double NextDelta() override {
        auto now = std::chrono::steady_clock::now();
        double dt = started_ ? std::chrono::duration<double>(now - last_).count() : 0.0;
        started_ = true;
        last_ = now;
        return dt;
    }

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

}  // namespace eng
