#pragma once
// The older stand-alone switch row: one stored switch `settingName` with an "on" and an "off"
// picture. On means a stored value above 0, like every other switch; only the sound row
// ("Sound") switches the sound manager's music.
#include <string>

#include "engine/core/Core.h"

namespace bb {

class Setting : public eng::Component {
public:
    std::string settingName;  // the key
    eng::Ref<eng::GameObject> on;
    eng::Ref<eng::GameObject> off;
    bool isOn = false;  // run time

    void ChangeSetting();

protected:
    void Awake() override;

private:
    void ShowState();
};

}  // namespace bb
