/*
 * Draws command lists through an SDL renderer, either onto a window or onto a surface in memory.
 * BeginFrame clears the target, Draw uploads the texture if needed, converts vertices to SDL's
 * space and submits them, and EndFrame flushes or presents. An accelerated renderer gets indexed
 * triangles, while a software one gets plain copies for upright textured quads and clipped, split
 * triangles for the rest. Draw, CopyQuad and FlushPending share the converted vertices and the
 * pending lists, which belong to one command at a time. A token shared with the uploaded textures
 * tells them whether their renderer still exists.
 */
#include "engine/render/backend/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Screen.h"

namespace eng {
namespace {

const char* kWhere = "SdlRenderBackend :: ";

// One texture on one SDL renderer.
struct SdlTextureData final : Texture::BackendData {
    std::shared_ptr<bool> token;  // *token is false once the renderer (and its textures) are gone
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // A texture may outlive the renderer, which has then freed the SDL texture itself; destroying
    // it again would touch freed memory. The token settles which case it is.
    ~SdlTextureData() override {
        if (texture && token && *token) SDL_DestroyTexture(texture);
    }
};

// Clamps first, then rounds by adding a half: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5,
// cut to 255.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

// Tries an accelerated renderer, then a software one, and returns null when the window is null or
// both fail. The window is not destroyed by DestroyRenderer, so it stays the caller's.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, bool vsync) {
    if (!window) {
        Log::Error(std::string(kWhere) + "no window");
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->window_ = window;
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    b->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!b->renderer_) {
        Log::Info(std::string(kWhere) + "no accelerated renderer, using software :: " + SDL_GetError());
        b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        b->software_ = true;
    } else {
        // SDL is asked what it really made, because software_ decides how Draw submits its
        // triangles.
        SDL_RendererInfo info;
        b->software_ = SDL_GetRendererInfo(b->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (!b->renderer_) {
        Log::Error(std::string(kWhere) + "no renderer for the window :: " + SDL_GetError());
        return nullptr;
    }
    b->token_ = std::make_shared<bool>(true);
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen() {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    // The surface takes the screen's size of this moment; BeginFrame rebuilds it when that size
    // changes.
    if (!b->MakeOffscreen(Screen::width(), Screen::height())) return nullptr;
    return b;
}

// Replaces the current renderer and surface. The new token no longer matches earlier uploads, so
// textures are uploaded again when they are next drawn. On failure both pointers are null and
// drawing does nothing.
bool SdlRenderBackend::MakeOffscreen(int width, int height) {
    DestroyRenderer();
    // No alpha channel: pictures are opaque whatever the clear colour's alpha.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
        Log::Error(std::string(kWhere) + "no surface :: " + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string(kWhere) + "no software renderer :: " + SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    software_ = true;
    token_ = std::make_shared<bool>(true);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

// The order matters: the token is cleared first so that surviving textures leave their SDL handles
// alone, and the renderer goes before the surface it draws on. Calling it with nothing created is
// harmless, and MakeOffscreen relies on that.
void SdlRenderBackend::DestroyRenderer() {
    if (token_) *token_ = false;  // the renderer frees its textures itself
    token_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    // The new target has no finished frame, so ReadPixels refuses until the next EndFrame.
    framed_ = false;
}

SdlRenderBackend::~SdlRenderBackend() { DestroyRenderer(); }

// Gives 0 by 0 when there is neither a surface nor a renderer.
glm::ivec2 SdlRenderBackend::OutputSize() const {
    if (surface_) return {surface_->w, surface_->h};
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlRenderBackend::BeginFrame(const Color& clear) {
    // The resize happens before anything is drawn, so a whole frame has one size. If it fails,
    // renderer_ is null and the frame is skipped.
    if (surface_ && (surface_->w != Screen::width() || surface_->h != Screen::height()))
        MakeOffscreen(Screen::width(), Screen::height());
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

// Returns the cached SDL texture when it belongs to this renderer and has the current version. A
// new version of the same size refreshes the pixels in place; a new size or another renderer needs
// a new SDL texture. Returns null if that cannot be made.
SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
    auto* data = dynamic_cast<SdlTextureData*>(texture.backendData.get());
    // The token ties the upload to the present renderer, not just to this object, so uploads made
    // before a rebuild do not count.
    const bool ours = data && data->token == token_ && texture.backendOwner == this;
    if (ours && texture.backendVersion == texture.version()) return data->texture;
    if (!ours || data->width != texture.width() || data->height != texture.height()) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.width(), texture.height());
        if (!t) {
            Log::Error(std::string(kWhere) + "cannot make texture :: " + texture.name() + " :: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        auto fresh = std::make_shared<SdlTextureData>();
        fresh->token = token_;
        fresh->texture = t;
        fresh->width = texture.width();
        fresh->height = texture.height();
        texture.backendData = fresh;  // frees the old upload
        texture.backendOwner = this;
        data = fresh.get();
    }
    // The last argument is the length of a row in bytes, four per RGBA pixel.
    if (SDL_UpdateTexture(data->texture, nullptr, texture.pixels().data(), texture.width() * 4) != 0)
        Log::Error(std::string(kWhere) + "cannot upload texture :: " + texture.name() + " :: " + SDL_GetError());
    // The version is noted even when the update failed, so the error is logged once per version
    // and not at every draw.
    texture.backendVersion = texture.version();
    return data->texture;
}

// Sets the clip, uploads the texture, converts the vertices, then goes through the indices in
// groups of six. Triangles gather in the pending lists and are submitted at the end, or earlier
// when CopyQuad has to draw in between.
void SdlRenderBackend::Draw(const DrawCommand& command) {
    if (!renderer_ || command.vertices.empty() || command.indices.empty()) return;
    const float height = static_cast<float>(OutputSize().y);

    if (command.clip) {
        const ClipRect& c = *command.clip;
        // A clip that is not finite cannot be turned into whole pixels, so the command is dropped.
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.width) || !std::isfinite(c.height)) return;
        const float width = static_cast<float>(OutputSize().x);
        // Cut to the output, then whole pixels flipped to SDL's top-left origin.
        long left = std::lround(std::clamp(c.x, 0.f, width));
        long right = std::lround(std::clamp(c.x + c.width, 0.f, width));
        long bottom = std::lround(std::clamp(c.y, 0.f, height));
        long top = std::lround(std::clamp(c.y + c.height, 0.f, height));
        // An empty clip, or one wholly outside the output, shows nothing. Returning here is early
        // enough that no SDL clip has been set yet.
        if (right <= left || top <= bottom) return;
        // SDL wants the distance from the top edge: on an output 600 high, a clip with y 100 and
        // height 50 has top 150, so its SDL y is 600 - 150 = 450.
        SDL_Rect r{static_cast<int>(left), static_cast<int>(std::lround(height) - top), static_cast<int>(right - left),
                   static_cast<int>(top - bottom)};
        SDL_RenderSetClipRect(renderer_, &r);
    }

    SDL_Texture* tex = nullptr;
    if (command.texture) {
        tex = Upload(*command.texture);
        if (tex) SDL_SetTextureScaleMode(tex, command.texture->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    vertices_.resize(command.vertices.size());
    for (size_t i = 0; i < command.vertices.size(); ++i) {
        const Vertex& v = command.vertices[i];
        // World pixels count up from the bottom and SDL's count down from the top, so y is
        // flipped: y 20 on a height of 600 becomes 580.
        vertices_[i].position = {v.position.x, height - v.position.y};
        vertices_[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        vertices_[i].tex_coord = {v.uv.x, v.uv.y};
        // The software renderer reads outside the texture for coordinates past its edges.
        if (software_) vertices_[i].tex_coord = {std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f)};
    }
    // True when there is no texture and every vertex has full alpha; the loop stops at the first
    // one that has not. FlushPending uses it to turn blending off.
    opaquePlain_ = !tex;
    for (size_t i = 0; i < vertices_.size() && opaquePlain_; ++i) opaquePlain_ = vertices_[i].color.a == 255;
    const int count = static_cast<int>(vertices_.size());
    pending_.clear();
    const auto& idx = command.indices;
    for (size_t i = 0; i < idx.size(); i += 6) {
        // The last group may be short: 15 indices give groups of 6, 6 and 3. A short group cannot
        // be a quad, and one or two leftover indices are ignored below.
        const size_t n = std::min<size_t>(6, idx.size() - i);
        // The software renderer samples textured triangles a little off (a texel is lost across
        // each row), but copies rectangles exactly: upright textured quads go as copies there.
        if (software_ && tex && n == 6 && CopyQuad(command, tex, &idx[i])) continue;
        for (size_t k = 0; k + 3 <= n; k += 3) {
            const int a = idx[i + k], b = idx[i + k + 1], c = idx[i + k + 2];
            // A triangle with an index outside the vertex list is skipped, since its corners would
            // be read out of bounds.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            if (software_) {
                AddSoftwareTriangle(vertices_[static_cast<size_t>(a)], vertices_[static_cast<size_t>(b)],
                                    vertices_[static_cast<size_t>(c)], tex ? command.texture.get() : nullptr);
            } else {
                pending_.insert(pending_.end(), {a, b, c});
            }
        }
    }
    // Must run before the clip is lifted, as the gathered triangles have not been submitted until
    // now.
    FlushPending(command, tex);
    // Commands without a clip set none of their own, so this one must not stay behind.
    if (command.clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Submits what has been gathered for the current command and empties the lists. CopyQuad calls it
// in the middle of a command, Draw at the end; with nothing gathered it draws nothing.
void SdlRenderBackend::FlushPending(const DrawCommand& command, SDL_Texture* tex) {
    // Opaque plain triangles come out the same unblended, and the software renderer then fills
    // them in place instead of through a blended copy of each triangle's whole box.
    const bool unblended = !tex && opaquePlain_ && (!pending_.empty() || !softwareTriangles_.empty());
    if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int rc = 0;
    if (!pending_.empty())
        rc = SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), pending_.data(),
                                static_cast<int>(pending_.size()));
    // These triangles carry their own vertices, three each, so no index list is passed.
    if (!softwareTriangles_.empty())
        rc |= SDL_RenderGeometry(renderer_, tex, softwareTriangles_.data(), static_cast<int>(softwareTriangles_.size()),
                                 nullptr, 0);
    // Blending is the standing mode of the renderer, set when it was created, and other draws
    // count on it.
    if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (rc != 0) Log::Warning(std::string(kWhere) + "draw failed :: " + command.label + " :: " + SDL_GetError());
    pending_.clear();
    softwareTriangles_.clear();
}

namespace {

// A vertex with float fields, so that repeated cutting does not round each time. Colours keep the
// byte range 0 to 255 and are rounded once, in ToSdl.
struct ClipVertex {
    float x, y, r, g, b, a, u, v;
};

ClipVertex FromSdl(const SDL_Vertex& s) {
    auto f = [](Uint8 c) { return static_cast<float>(c); };
    return {s.position.x, s.position.y, f(s.color.r), f(s.color.g), f(s.color.b), f(s.color.a), s.tex_coord.x,
            s.tex_coord.y};
}

SDL_Vertex ToSdl(const ClipVertex& c) {
    auto byte = [](float f) { return static_cast<Uint8>(std::clamp(std::lround(f), 0L, 255L)); };
    return {{c.x, c.y}, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, {c.u, c.v}};
}

// Colours and texture coordinates move along with the position, so a cut or split triangle looks
// like the same part of the whole one.
ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, float t) {
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t,
            p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

// The absolute value makes the winding irrelevant. Corners (0,0), (4,0) and (0,3) give 12 for an
// area of 6.
float TwiceArea(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

}  // namespace

// SDL's software rasteriser works in 32-bit integers: texture coordinates times the triangle's
// area overflow on big textured triangles and it reads outside the texture. Triangles are cut
// to the output first and textured ones split until the product is safely small.
void SdlRenderBackend::AddSoftwareTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                           const Texture* texture) {
    const glm::ivec2 size = OutputSize();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    // Cutting a convex shape by one straight edge adds at most one corner, so four edges turn 3
    // corners into at most 7, which fits in 9.
    ClipVertex poly[9], next[9];
    int n = 3;
    poly[0] = FromSdl(a);
    poly[1] = FromSdl(b);
    poly[2] = FromSdl(c);
    // Sutherland-Hodgman against the four edges of the output.
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        auto inside = [&](const ClipVertex& p) {
            switch (edge) {
                case 0: return p.x >= 0.f;
                case 1: return p.x <= w;
                case 2: return p.y >= 0.f;
                default: return p.y <= h;
            }
        };
        // Called just for a side with one end inside and the other outside, so the divisor is not
        // zero. For the left edge, p.x = 30 and q.x = -10 give t = 30 / 40 = 0.75, which is x = 0.
        auto cross = [&](const ClipVertex& p, const ClipVertex& q) {
            float t = 0.f;
            switch (edge) {
                case 0: t = p.x / (p.x - q.x); break;
                case 1: t = (w - p.x) / (q.x - p.x); break;
                case 2: t = p.y / (p.y - q.y); break;
                default: t = (h - p.y) / (q.y - p.y); break;
            }
            return Lerp(p, q, std::clamp(t, 0.f, 1.f));
        };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& p = poly[i];
            const ClipVertex& q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            // Each corner that is inside is kept, followed by the crossing point if the side
            // leaves or enters. This keeps the corners in order round the shape, which the fan at
            // the end needs.
            if (pin) next[m++] = p;
            if (pin != qin && m < 9) next[m++] = cross(p, q);
        }
        n = m;
        // The result for one edge is the input for the next.
        std::copy(next, next + n, poly);
    }
    if (n < 3) return;

    // Zero means untextured, which gives a limit of 0 and so no splitting.
    const int texMax = texture ? std::max(texture->width(), texture->height()) : 0;
    // In half-pixel fixed point SDL multiplies 8 x area by a texel coordinate: keep that under 2^29.
    const float maxTwiceArea = texMax > 0 ? static_cast<float>(1 << 27) / static_cast<float>(texMax) : 0.f;
    auto emit = [&](auto& self, const ClipVertex& p, const ClipVertex& q, const ClipVertex& r, int depth) -> void {
        float area2 = TwiceArea(p, q, r);
        if (area2 <= 0.f) return;
        // A texture 1024 wide allows a doubled area of 131072. Half of a 1920 by 1080 screen has
        // 2073600, and each split divides it by four: 518400, then 129600, so two levels and 16
        // triangles. The depth limit bounds the recursion for extreme sizes.
        if (maxTwiceArea > 0.f && area2 > maxTwiceArea && depth < 10) {
            // The side midpoints give three corner triangles and a middle one, all of equal area.
            // The lambda receives itself as a parameter in order to recurse.
            ClipVertex pq = Lerp(p, q, 0.5f), qr = Lerp(q, r, 0.5f), rp = Lerp(r, p, 0.5f);
            self(self, p, pq, rp, depth + 1);
            self(self, pq, q, qr, depth + 1);
            self(self, rp, qr, r, depth + 1);
            self(self, pq, qr, rp, depth + 1);
            return;
        }
        softwareTriangles_.push_back(ToSdl(p));
        softwareTriangles_.push_back(ToSdl(q));
        softwareTriangles_.push_back(ToSdl(r));
    };
    // The clipped shape is convex, so a fan from its first corner covers it: 5 corners give 3
    // triangles.
    for (int i = 1; i + 1 < n; ++i) emit(emit, poly[0], poly[i], poly[i + 1], 0);
}

// Draws two triangles as one rectangle copy if they form an upright, evenly coloured quad with a
// plain texture mapping. On false nothing has been drawn or changed, so Draw can still send the
// same six indices as triangles.
bool SdlRenderBackend::CopyQuad(const DrawCommand& command, SDL_Texture* tex, const int* six) {
    const Texture& texture = *command.texture;
    const int count = static_cast<int>(vertices_.size());
    for (int k = 0; k < 6; ++k)
        if (six[k] < 0 || six[k] >= count) return false;
    // Two triangles on four distinct corners.
    int corners[4];
    int distinct = 0;
    // Indices 0, 1, 2, 0, 2, 3 give the corners 0, 1, 2, 3. Any count other than four is refused.
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < distinct; ++j) seen = seen || corners[j] == six[k];
        if (!seen) {
            if (distinct == 4) return false;
            corners[distinct++] = six[k];
        }
    }
    if (distinct != 4) return false;
    const SDL_Vertex& first = vertices_[static_cast<size_t>(corners[0])];
    float left = first.position.x, right = left, top = first.position.y, bottom = top;
    for (int c : corners) {
        const SDL_FPoint& p = vertices_[static_cast<size_t>(c)].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);  // SDL space: y down
        bottom = std::max(bottom, p.y);
    }
    // Written as a negated test so that a NaN size is refused along with an empty one.
    if (!(right - left > 0.f) || !(bottom - top > 0.f)) return false;
    // SDL turns copy rectangles into ints: far-off ones go the clipped triangle way instead.
    constexpr float kFar = 16384.f;
    if (left < -kFar || top < -kFar || right > kFar || bottom > kFar) return false;
    // Upright, one colour, and u following x and v following y alone.
    constexpr float kPos = 1e-3f, kUv = 1e-5f;
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    int cornerMask = 0;
    for (int c : corners) {
        const SDL_Vertex& v = vertices_[static_cast<size_t>(c)];
        // A copy has a single colour for the whole rectangle, so corners that differ need the
        // triangle way.
        if (std::memcmp(&v.color, &first.color, sizeof v.color) != 0) return false;
        bool atLeft = std::fabs(v.position.x - left) < kPos, atRight = std::fabs(v.position.x - right) < kPos;
        bool atTop = std::fabs(v.position.y - top) < kPos, atBottom = std::fabs(v.position.y - bottom) < kPos;
        // A corner must lie on exactly one vertical and one horizontal side. Between the sides
        // both tests are false; in a box thinner than the tolerance both are true; either way it
        // is refused.
        if (atLeft == atRight || atTop == atBottom) return false;
        // One bit per corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right. Two vertices
        // on the same spot leave a bit unset, which the check after the loop catches.
        cornerMask |= 1 << ((atLeft ? 0 : 1) + (atTop ? 0 : 2));
        (atLeft ? uLeft : uRight) = v.tex_coord.x;
        (atTop ? vTop : vBottom) = v.tex_coord.y;
    }
    if (cornerMask != 0xF) return false;
    // The first pass kept the last coordinate seen on each side. This one checks that both corners
    // of a side agree with it, which rules out turned or skewed textures.
    for (int c : corners) {
        const SDL_Vertex& v = vertices_[static_cast<size_t>(c)];
        bool atLeft = std::fabs(v.position.x - left) < kPos, atTop = std::fabs(v.position.y - top) < kPos;
        if (std::fabs(v.tex_coord.x - (atLeft ? uLeft : uRight)) > kUv ||
            std::fabs(v.tex_coord.y - (atTop ? vTop : vBottom)) > kUv)
            return false;
    }
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    // Source edges become whole texels, smaller one first even when mirrored: u from 0.25 to 0.5
    // on a width of 64 gives 16 to 32.
    int sx0 = static_cast<int>(std::lround(std::min(uLeft, uRight) * tw));
    int sx1 = static_cast<int>(std::lround(std::max(uLeft, uRight) * tw));
    int sy0 = static_cast<int>(std::lround(std::min(vTop, vBottom) * th));
    int sy1 = static_cast<int>(std::lround(std::max(vTop, vBottom) * th));
    // Sources that round to nothing or reach past the texture cannot be copied and go as
    // triangles.
    if (sx1 <= sx0 || sy1 <= sy0 || sx0 < 0 || sy0 < 0 || sx1 > texture.width() || sy1 > texture.height())
        return false;

    FlushPending(command, tex);  // keep the drawing order
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_FRect dst{left, top, right - left, bottom - top};
    int flip = SDL_FLIP_NONE;
    // The source rectangle was put in ascending order, so a mirrored mapping has to be restored by
    // flipping.
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    // A copy takes no vertex colours, so the quad's tint and alpha are applied through the
    // texture.
    SDL_SetTextureColorMod(tex, first.color.r, first.color.g, first.color.b);
    SDL_SetTextureAlphaMod(tex, first.color.a);
    if (SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip)) != 0)
        Log::Warning(std::string(kWhere) + "copy failed :: " + texture.name() + " :: " + SDL_GetError());
    // The SDL texture is cached and shared by later draws, so the tint must not stay on it.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    // Also returned after a failed copy, which is logged but not tried again as triangles.
    return true;
}

// Reads the current target into tightly packed RGBA rows. Width and height are written on success
// alone.
bool SdlRenderBackend::ReadBack(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    glm::ivec2 size = OutputSize();
    if (size.x <= 0 || size.y <= 0) return false;
    rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.x * 4) != 0) {
        Log::Error(std::string(kWhere) + "cannot read pixels :: " + SDL_GetError());
        return false;
    }
    width = size.x;
    height = size.y;
    return true;
}

void SdlRenderBackend::EndFrame() {
    if (!renderer_) return;
    if (surface_) {
        // SDL may still hold queued commands; flushing puts them on the surface.
        SDL_RenderFlush(renderer_);
    } else {
        // The copy is taken before presenting, because the back buffer's contents are undefined
        // afterwards. After a failed read kept_ is emptied, so ReadPixels does not hand out an
        // older frame.
        if (keepFrames_ && !ReadBack(kept_, keptWidth_, keptHeight_)) kept_.clear();
        SDL_RenderPresent(renderer_);
    }
    framed_ = true;
}

// An offscreen target is read directly. A window can give just the copy EndFrame kept, so
// keepFrames_ has to be on before the wanted frame ends.
bool SdlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!renderer_ || !framed_) return false;
    if (surface_) return ReadBack(rgba, width, height);
    if (!keepFrames_ || kept_.empty()) return false;
    rgba = kept_;
    width = keptWidth_;
    height = keptHeight_;
    return true;
}

}  // namespace eng
