#pragma once
// Turns a rectangle (a loading wheel) about z at a steady speed.
#include "engine/core/Core.h"

namespace eng {
class RectTransform;
}

namespace bb {

class Spinner : public eng::Component {
public:
    eng::Ref<eng::RectTransform> Progress;
    float RotationSpeed = 100.f;  // degrees per second

protected:
    void Update() override;
};

}  // namespace bb
