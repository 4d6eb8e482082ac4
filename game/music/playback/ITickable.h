#pragma once
// A component that follows a beat clock: put its object in a clock's listTick.
namespace bb {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick(int bpm) = 0;
};

}  // namespace bb
