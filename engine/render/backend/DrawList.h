#pragma once
// What renderers hand to a back end: textured, coloured triangles in screen pixels
// (origin bottom-left, y up), each command with an optional clip rectangle.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image/Color.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"

namespace eng {

struct Vertex {
    glm::vec2 position;  // screen pixels, bottom-left origin
    Color color;
    glm::vec2 uv;        // 0..1 of the texture, origin top-left
};

struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels, bottom-left origin
};

struct DrawCommand {
    std::shared_ptr<const Texture> texture;  // null: plain colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;                 // triangles
    std::optional<ClipRect> clip;             // draw only inside
    std::string label;                        // the object that drew it, for tests and debugging
    bool roomy = false;                       // its buffers are a drawer of many quads' (DrawList::AddRoomyCommand)
};

class DrawList {
public:
    std::vector<DrawCommand>& commands() { return commands_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Empties the list. The commands' storage is kept for the next ones, so a list that is
    // cleared and refilled every frame stops allocating once it has seen its largest frame.
    // Stacked last to first, so the next frame's nth command gets this one's nth buffers.
    void Clear() {
        for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
            DrawCommand& cmd = *it;
            cmd.texture.reset();
            cmd.vertices.clear();
            cmd.indices.clear();
            cmd.clip.reset();
            cmd.label.clear();
            Spare(std::move(cmd));
        }
        commands_.clear();
    }
    // Drops the commands from `count` on, keeping their storage like Clear.
    void Truncate(size_t count) {
        while (commands_.size() > count) {
            DrawCommand& cmd = commands_.back();
            cmd.texture.reset();
            cmd.vertices.clear();
            cmd.indices.clear();
            cmd.clip.reset();
            cmd.label.clear();
            Spare(std::move(cmd));
            commands_.pop_back();
        }
    }
    // An empty command at the end, on recycled storage when there is some.
    DrawCommand& AddCommand(std::shared_ptr<const Texture> texture = nullptr, std::string_view label = {}) {
        if (spare_.empty()) Grow();
        commands_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        DrawCommand& cmd = commands_.back();
        cmd.texture = std::move(texture);
        cmd.label.assign(label);
        return cmd;
    }

    // An empty command for a drawer of many quads (a particle emitter), with room for `quads`.
    // Such roomy buffers are kept on a stack of their own: a quad never takes one, nor does a
    // drawer of many get a quad's, when the order of the draws shifts from frame to frame.
    DrawCommand& AddRoomyCommand(size_t quads, std::shared_ptr<const Texture> texture = nullptr,
                                 std::string_view label = {}) {
        if (roomy_.empty()) MakeRoomy(quads);
        if (commands_.size() == commands_.capacity()) commands_.reserve(commands_.size() * 2 + kFirstBatch);
        commands_.push_back(std::move(roomy_.back()));
        roomy_.pop_back();
        DrawCommand& cmd = commands_.back();
        cmd.vertices.reserve(quads * 4);
        cmd.indices.reserve(quads * 6);
        cmd.texture = std::move(texture);
        cmd.label.assign(label);
        return cmd;
    }
    // One more roomy buffer kept, for a drawer of many quads made now (while a scene loads,
    // perhaps asleep in a pool): its first draw in play takes a kept one. Dropped when it goes.
    void KeepRoomy(size_t quads) { MakeRoomy(quads); }
    void DropRoomy() {
        if (!roomy_.empty())
            roomy_.pop_back();
        else
            ++roomyOwed_;  // all in this frame's commands: one goes when they come back
    }

    // A quad from four screen corners (bottom-left, bottom-right, top-right, top-left) with the
    // texture's uv rectangle (top-left origin).
    DrawCommand& AddQuad(std::shared_ptr<const Texture> texture, const glm::vec2 corners[4], glm::vec2 uvMin,
                         glm::vec2 uvMax, const Color& color, std::string label = {}) {
        DrawCommand& cmd = AddCommand(std::move(texture), label);
        SetQuad(cmd, corners, uvMin, uvMax, color);
        return cmd;
    }

    // Makes `cmd` that quad, written in place into its kept buffers.
    static void SetQuad(DrawCommand& cmd, const glm::vec2 corners[4], glm::vec2 uvMin, glm::vec2 uvMax,
                        const Color& color) {
        cmd.vertices.resize(4);
        Vertex* v = cmd.vertices.data();
        v[0] = {corners[0], color, {uvMin.x, uvMax.y}};
        v[1] = {corners[1], color, {uvMax.x, uvMax.y}};
        v[2] = {corners[2], color, {uvMax.x, uvMin.y}};
        v[3] = {corners[3], color, {uvMin.x, uvMin.y}};
        cmd.indices.resize(6);
        int* i = cmd.indices.data();
        i[0] = 0;
        i[1] = 1;
        i[2] = 2;
        i[3] = 0;
        i[4] = 2;
        i[5] = 3;
    }

    // An axis-aligned rectangle of plain colour.
    DrawCommand& AddRect(const ClipRect& r, const Color& color, std::string label = {}) {
        glm::vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        return AddQuad(nullptr, c, {0, 0}, {1, 1}, color, std::move(label));
    }

private:
    void MakeRoomy(size_t quads) {
        if (roomy_.size() == roomy_.capacity()) roomy_.reserve(roomy_.size() * 2 + 8);
        DrawCommand& cmd = roomy_.emplace_back();
        cmd.roomy = true;
        cmd.vertices.reserve(quads * 4);
        cmd.indices.reserve(quads * 6);
    }
    void Spare(DrawCommand&& cmd) {
        if (cmd.roomy && roomyOwed_ > 0)
            --roomyOwed_;
        else if (cmd.roomy)
            roomy_.push_back(std::move(cmd));
        else
            spare_.push_back(std::move(cmd));
    }

    // A frame past the largest so far: as many commands again made at once, with room for a
    // quad each, so a scene that grows a little (a few more notes, a longer text) does not
    // allocate again in the frames after.
    void Grow() {
        const size_t more = std::max<size_t>(kFirstBatch, commands_.size());
        const size_t total = commands_.size() + more;
        commands_.reserve(total);
        spare_.reserve(total);
        for (size_t i = 0; i < more; ++i) {
            DrawCommand& cmd = spare_.emplace_back();
            cmd.vertices.reserve(4);
            cmd.indices.reserve(6);
        }
    }

    // A full battle screen (stage, a crowded highway, the HUD) fits the first batch.
    static constexpr size_t kFirstBatch = 1024;

    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> spare_;  // cleared commands whose buffers are reused
    std::vector<DrawCommand> roomy_;  // the same for drawers of many quads
    size_t roomyOwed_ = 0;            // roomy buffers to let go of as they come back
};

}  // namespace eng
