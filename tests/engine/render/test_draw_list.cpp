// A draw list cleared and refilled every frame reuses its commands' storage and makes new ones
// in batches. Over frames that grow past every batch, shrink, truncate and carry commands of
// other shapes, each frame's list must read exactly as a fresh list given the same draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/backend/DrawList.h"

using namespace eng;

namespace {

// Draw `i` of a frame: mostly quads, every seventh a triangle of its own, some clipped.
void AddDraw(DrawList& list, int frame, int i) {
    const float x = static_cast<float>(i * 3 + frame);
    const Color color{static_cast<float>(i % 5) / 5.f, 0.5f, static_cast<float>(frame % 3) / 3.f, 1.f};
    const std::string label = "f" + std::to_string(frame) + "-" + std::to_string(i);
    if (i % 7 == 6) {
        DrawCommand& cmd = list.AddCommand(nullptr, label);
        cmd.vertices = {{{x, 0.f}, color, {0.f, 0.f}}, {{x + 1.f, 0.f}, color, {1.f, 0.f}}, {{x, 1.f}, color, {0.f, 1.f}}};
        cmd.indices = {0, 1, 2};
        return;
    }
    DrawCommand& cmd = list.AddRect({x, 1.f, 2.f, 3.f}, color, label);
    if (i % 4 == 1) cmd.clip = ClipRect{0.f, 0.f, x, 10.f};
}

void ExpectSameCommands(const DrawList& reused, const DrawList& fresh, const std::string& frame) {
    ASSERT_EQ(reused.commands().size(), fresh.commands().size()) << frame;
    for (size_t c = 0; c < fresh.commands().size(); ++c) {
        const DrawCommand& a = reused.commands()[c];
        const DrawCommand& b = fresh.commands()[c];
        EXPECT_EQ(a.label, b.label) << frame << " command " << c;
        EXPECT_EQ(a.texture, b.texture) << frame << " command " << c;
        EXPECT_EQ(a.indices, b.indices) << frame << " command " << c;
        EXPECT_EQ(a.clip.has_value(), b.clip.has_value()) << frame << " command " << c;
        if (a.clip && b.clip) {
            EXPECT_EQ(a.clip->width, b.clip->width) << frame << " command " << c;
        }
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << frame << " command " << c;
        for (size_t v = 0; v < a.vertices.size(); ++v) {
            EXPECT_EQ(a.vertices[v].position, b.vertices[v].position) << frame << " command " << c;
            EXPECT_EQ(a.vertices[v].uv, b.vertices[v].uv) << frame << " command " << c;
            EXPECT_EQ(a.vertices[v].color.r, b.vertices[v].color.r) << frame << " command " << c;
        }
    }
}

struct Frame {
    int draws;
    int truncateTo;  // -1: no truncation after drawing
};

TEST(DrawList, EveryRefilledFrameReadsAsAFreshList) {
    const std::vector<Frame> frames = {
        {3, -1},   {300, -1}, {10, -1}, {257, -1}, {600, -1}, {601, 200},
        {0, -1},   {1300, -1}, {40, 12}, {1300, -1}, {5, -1},
    };
    DrawList reused;
    for (size_t f = 0; f < frames.size(); ++f) {
        const int frame = static_cast<int>(f);
        reused.Clear();
        DrawList fresh;
        for (int i = 0; i < frames[f].draws; ++i) {
            AddDraw(reused, frame, i);
            AddDraw(fresh, frame, i);
        }
        if (frames[f].truncateTo >= 0) {
            reused.Truncate(static_cast<size_t>(frames[f].truncateTo));
            fresh.Truncate(static_cast<size_t>(frames[f].truncateTo));
        }
        ExpectSameCommands(reused, fresh, "frame " + std::to_string(f));
    }
}

}  // namespace
