#include "Characters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/ArtError.h"
#include "Figures.h"

namespace art {
namespace {

// ---- Poses -------------------------------------------------------------------------------

const char* const kLaneNames[4] = {"left", "down", "up", "right"};

struct NamedPose {
    std::string name;
    Pose pose;
};

std::string FrameName(const std::string& pose, int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "_%04d", i);
    return pose + buf;
}

// Every pose frame. `f` is the way the figure looks (-1 left, +1 right), which decides how
// its head turns when it looks up or down.
std::vector<NamedPose> PoseTable(float f) {
    std::vector<NamedPose> out;
    static const float kIdleSquash[4] = {1.f, 0.975f, 0.955f, 0.975f};
    for (int k = 0; k < 4; ++k) {
        Pose p;
        p.phase = static_cast<float>(k) / 4.f;
        p.squash = kIdleSquash[k];
        p.headTilt = f * 0.03f * (1.f - p.squash) / 0.045f;
        out.push_back({FrameName("idle", k), p});
    }
    auto sing = [f](int lane, float s) {
        Pose p;
        p.lane = lane;
        p.strength = s;
        const float dir = LaneDir(lane);
        p.lean = dir * 7.f * s;
        p.tilt = dir * 0.1f * s;
        p.face.mouth = Mouth::Open;
        p.face.look = {dir, 0.f};
        if (lane == kUp) {
            p.lift = 6.f * s;
            p.squash = 1.f + 0.05f * s;
            p.headTilt = -f * 0.15f * s;
            p.face.look = {0.f, -1.f};
            if (s >= 1.f) p.face.mouth = Mouth::Wide;
        } else if (lane == kDown) {
            p.squash = 1.f - 0.12f * s;
            p.headTilt = f * 0.1f * s;
            p.face.look = {0.f, 1.f};
        }
        if (s >= 1.f && lane != kUp) p.face.eyes = Eyes::Happy;
        return p;
    };
    for (int lane = 0; lane < 4; ++lane)
        for (int k = 0; k < 2; ++k)
            out.push_back({FrameName(std::string("sing-") + kLaneNames[lane], k), sing(lane, k == 0 ? 1.f : 0.6f)});
    for (int lane = 0; lane < 4; ++lane)
        for (int k = 0; k < 2; ++k) {
            Pose p = sing(lane, 0.85f);
            p.face.mouth = Mouth::Oh;
            p.face.eyes = Eyes::Open;
            p.squash += k == 0 ? 0.012f : -0.012f;
            p.lean += k == 0 ? -1.f : 1.f;
            p.phase = 0.5f * static_cast<float>(k);
            out.push_back({FrameName(std::string("hold-") + kLaneNames[lane], k), p});
        }
    for (int lane = 0; lane < 4; ++lane)
        for (int k = 0; k < 2; ++k) {
            Pose p;
            p.lane = lane;
            p.miss = true;
            p.strength = k == 0 ? 1.f : 0.7f;
            const float dir = LaneDir(lane);
            p.lean = -dir * 4.f;
            p.tilt = -dir * 0.05f;
            p.squash = k == 0 ? 0.95f : 0.93f;
            p.headTilt = f * 0.12f;
            p.face = {Eyes::Sad, Mouth::Frown, {dir * 0.5f, 0.6f}, true};
            out.push_back({FrameName(std::string("miss-") + kLaneNames[lane], k), p});
        }
    return out;
}

// ---- Kinds -------------------------------------------------------------------------------

const std::vector<KindInfo>& KindTable() {
    static const std::vector<KindInfo> kinds = {
        {"kid",
         {"skin", "hair", "cap", "brim", "shirt", "trim", "pants", "shoes", "mic", "cheek"},
         {{"headgear", {"cap", "visor", "bun"}}, {"prop", {"mic", "whistle"}}},
         190,
         210},
        {"robot", {"metal", "dark", "blade", "face", "eye", "accent", "button"}, {{"blades", {"3", "5"}}}, 210, 350},
        {"bird", {"body", "belly", "wing", "beak", "crest", "speaker", "cone"}, {}, 190, 200},
        {"drum",
         {"skin", "hair", "band", "drum", "drumhead", "rim", "cord", "pants", "shoes", "stick", "cheek"},
         {},
         250,
         195},
        {"eel",
         {"body", "belly", "fin", "crest", "cheek"},
         {{"crest", {"bolt", "fins"}}, {"pattern", {"plain", "spots"}}},
         190,
         290},
    };
    return kinds;
}

constexpr float kInk = 3.f;
constexpr int kIconSize = 150;

// Pulls every pixel towards its grey: the losing icon looks washed out.
void Desaturate(Canvas& c, float amount) {
    c.Recolour([amount](Rgba p) {
        const float grey = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
        return Mix(p, Rgba{grey, grey, grey, p.a}, amount);
    });
}

Canvas DrawHeadIcon(const CharacterStyle& st, const Face& face, int size, float margin) {
    Canvas c(size, size);
    const Figure& fig = FigureOf(st.kind);
    const float scale = (static_cast<float>(size) * 0.5f - margin) / fig.headRadius;
    Xform x;
    x.origin = {static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f};
    x.scale = scale;
    const Pen pen = Pen(c, x, st.ink, kInk * scale * 0.7f).At({fig.headOffset.x * st.Facing(), fig.headOffset.y});
    fig.head(pen, st, face, 0.f);
    return c;
}

}  // namespace

Rgba CharacterStyle::C(const std::string& key) const {
    auto it = colors.find(key);
    if (it == colors.end()) throw ArtError("character \"" + id + "\" has no colour \"" + key + "\"");
    return it->second;
}

std::string CharacterStyle::Option(const std::string& key) const {
    auto it = options.find(key);
    if (it != options.end()) return it->second;
    const KindInfo* k = FindKind(kind);
    if (k) {
        auto o = k->options.find(key);
        if (o != k->options.end() && !o->second.empty()) return o->second.front();
    }
    return "";
}

const std::vector<KindInfo>& Kinds() { return KindTable(); }

const KindInfo* FindKind(const std::string& name) {
    for (const KindInfo& k : KindTable())
        if (k.name == name) return &k;
    return nullptr;
}

std::vector<std::string> CharacterFrameNames() {
    std::vector<std::string> names;
    for (const NamedPose& p : PoseTable(1.f)) names.push_back(p.name);
    names.push_back("icon");
    names.push_back("icon-die");
    return names;
}

std::vector<Frame> DrawCharacterFrames(const CharacterStyle& st) {
    const KindInfo* kind = FindKind(st.kind);
    if (!kind) throw ArtError("character \"" + st.id + "\" has the unknown kind \"" + st.kind + "\"");
    const Figure& fig = FigureOf(st.kind);
    const int w = static_cast<int>(std::lround(static_cast<float>(kind->frameWidth) * st.size));
    const int h = static_cast<int>(std::lround(static_cast<float>(kind->frameHeight) * st.size));
    std::vector<Frame> frames;
    for (const NamedPose& np : PoseTable(st.Facing())) {
        Canvas c(w, h);
        Xform x;
        x.origin = {static_cast<float>(w) * 0.5f, static_cast<float>(h) - kInk * st.size};
        x.scale = st.size;
        fig.body(Pen(c, x, st.ink, kInk * st.size), st, np.pose);
        frames.push_back({np.name, std::move(c)});
    }
    frames.push_back({"icon", DrawHeadIcon(st, Face{}, kIconSize, 8.f)});
    Canvas die = DrawHeadIcon(st, Face{Eyes::Dead, Mouth::Frown, {}, true}, kIconSize, 8.f);
    Desaturate(die, 0.45f);
    frames.push_back({"icon-die", std::move(die)});
    return frames;
}

Canvas DrawSongIcon(const CharacterStyle& st, int size) {
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const float border = std::max(2.f, s * 0.025f);
    const Shape back = RoundBox({s * 0.5f, s * 0.5f}, {s * 0.5f - border, s * 0.5f - border}, s * 0.18f);
    c.Fill(Grow(back, border * 0.9f), st.ink);
    c.Fill(back,
           LinearGradient({0.f, 0.f}, {0.f, s}, Shade(st.healthBarColor, 0.35f), Shade(st.healthBarColor, -0.15f)));
    c.Fill(Intersect(back, Circle({s * 0.5f, s * 0.42f}, s * 0.42f)), WithAlpha(Shade(st.healthBarColor, 0.55f), 0.5f));
    const Figure& fig = FigureOf(st.kind);
    const float scale = (s * 0.5f - s * 0.1f) / fig.headRadius;
    Xform x;
    x.origin = {s * 0.5f, s * 0.5f};
    x.scale = scale;
    fig.head(Pen(c, x, st.ink, kInk * scale * 0.7f).At({fig.headOffset.x * st.Facing(), fig.headOffset.y}), st, Face{},
             0.f);
    return c;
}

}  // namespace art
