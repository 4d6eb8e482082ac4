#pragma once
// A label with the stored best score of a song or mode: "Highscore: 12,345". Hidden while
// there is none.
#include <string>

#include "engine/core/Core.h"

namespace bb {

class HighScore : public eng::Component {
public:
    std::string id;  // the high-score key

    void RefreshInfo(const std::string& scoreId);

protected:
    void Start() override;
};

}  // namespace bb
