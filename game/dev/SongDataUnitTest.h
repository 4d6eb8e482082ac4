#pragma once
// Checks the catalogue against the content: every song needs its stage ("maps/" + id) and its
// chart at each difficulty ("Level/" + file id, with "-easy" or "-hard"). A song of an asset
// pack is checked only when its pack's folder is searched (`packsOnDisk`); otherwise it is
// noted as in a pack. Placed in a test scene it checks as it starts.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class SongData;

class SongDataUnitTest : public eng::Component {
public:
    std::shared_ptr<SongData> songData;
    std::set<std::string> packsOnDisk;  // week ids

    struct Findings {
        std::vector<std::string> problems;
        std::vector<std::string> inPack;  // "<song id> :: in a pack :: <week id>"
    };
    // Logs every problem as an error and returns them.
    Findings CheckSongs() const;

protected:
    void Start() override { CheckSongs(); }
};

}  // namespace bb
