#pragma once
// The program's own scenes in-process, for the achievement screens: the built content, an
// in-memory store, a private data folder, test ads watched to the end, headless drawing (the
// software renderer when a picture is wanted) and the virtual audio clock.
#include "app/StoryBot.h"
#include "support/ProgramWorld.h"

namespace bb::test {

class ProgramTest : public ProgramWorld {
protected:
    static constexpr int kSceneFrames = 60 * 15;
};

}  // namespace bb::test
