#pragma once
// A fresh world on the fixed clock beside a loopback server, and a way to tick until a reply
// has come through the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/scene/World.h"
#include "support/LoopbackServer.h"

namespace bb::test {

class NetFixture : public ::testing::Test {
protected:
    // Ticks until `done` holds; false when it never did within `frames` frames.
    bool TickUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world_.Tick(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    void TickFrames(int frames) {
        TickUntil([] { return false; }, frames);
    }

    eng::World world_;
    LoopbackServer server_;
};

}  // namespace bb::test
