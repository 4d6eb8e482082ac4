/*
 * Turns the world's enabled cameras, renderers, masks and screen drawers into one list of draw
 * commands and submits it to the back end. RenderFrame copies the component lists, and for each
 * camera gathers items, has SortItems order them and walks the result: neighbours that share a
 * batch are flushed together, the others emit their own commands. Commands of a masked renderer
 * are then cut by ApplyMask to rectangles that BuildMaskPieces worked out for the same view.
 * Screen drawers append last, so they land on top. The working lists are members reused by each
 * camera in turn, so their contents hold for one camera at a time.
 */
#include "engine/render/backend/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Screen.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/Renderer2D.h"
#include "engine/render/backend/ScreenSpaceDrawer.h"
#include "engine/render/sprites/SortingLayers.h"
#include "engine/render/sprites/SpriteMask.h"

namespace eng {
namespace {

float Right(const ClipRect& r) { return r.x + r.width; }
float Top(const ClipRect& r) { return r.y + r.height; }
bool Empty(const ClipRect& r) { return r.width <= 0.f || r.height <= 0.f; }

// Sizes are held at zero or more, so rectangles that miss each other give an empty one:
// {0,0,10,10} with {20,0,5,5} has x0 = 20 and x1 = 10, hence width 0.
ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(Right(a), Right(b)), y1 = std::min(Top(a), Top(b));
    return ClipRect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Appends a minus b as up to four disjoint rectangles.
void Subtract(const ClipRect& a, const ClipRect& b, std::vector<ClipRect>& out) {
    ClipRect i = Intersect(a, b);
    if (Empty(i)) {
        out.push_back(a);
        return;
    }
    // The bands below and above take the full width of a, the side pieces just the height of the
    // overlap, so no corner is covered twice. {0,0,10,10} minus {4,4,2,2} leaves areas 40, 40, 8
    // and 8, which is 100 less 4.
    if (a.y < i.y) out.push_back({a.x, a.y, a.width, i.y - a.y});
    if (Top(i) < Top(a)) out.push_back({a.x, Top(i), a.width, Top(a) - Top(i)});
    if (a.x < i.x) out.push_back({a.x, i.y, i.x - a.x, i.height});
    if (Right(i) < Right(a)) out.push_back({Right(i), i.y, Right(a) - Right(i), i.height});
}

template <class Item> bool DrawsBefore(const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // The larger depth comes first, so nearer renderers paint over farther ones.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.id < b.id;
}

template <class T> void CopyListed(const ListedView<T>& listed, std::vector<T*>& out) {
    out.clear();
    for (size_t i = 0; i < listed.size(); ++i)
        if (!listed[i]->IsDestroyed()) out.push_back(listed[i]);
}

}  // namespace

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    frame_.Clear();  // its textures may be cached by the old back end
    // Null is accepted: RenderFrame then returns at once and SaveScreenshot reports that there is
    // no picture.
    backend_ = std::move(backend);
}

// Frame to frame the order hardly changes: the items start in the last sort's order (renderers
// new to it at the end) and an insertion sort fixes what moved, so a steady frame costs one pass.
// Ids are unique, so the order is total and matches a full sort's.
void RenderSystem::SortItems() {
    // placed_ still holds items of an earlier sort, so a slot may be read only where taken_ was
    // set in this call.
    placed_.resize(lastSorted_);
    taken_.assign(lastSorted_, 0);
    newcomers_.clear();
    for (const Item& item : items_) {
        const std::uint32_t rank = item.renderer->sortRank_;
        // Ranks may come from sorts for different cameras, so two items can claim one slot. With
        // ranks 2, 0, 2 the first item gets slot 2 and the third goes to the newcomers.
        if (rank < lastSorted_ && !taken_[rank]) {
            placed_[rank] = item;
            taken_[rank] = 1;
        } else {
            newcomers_.push_back(item);
        }
    }
    items_.clear();
    // Closes the gaps left by renderers that were ranked last time and are not drawn now.
    for (size_t i = 0; i < placed_.size(); ++i)
        if (taken_[i]) items_.push_back(placed_[i]);
    items_.insert(items_.end(), newcomers_.begin(), newcomers_.end());

    // Insertion sort while the moves stay few; a shuffled start (the first frame) sorts fully.
    size_t budget = 8 * items_.size() + 64;
    bool sorted = true;
    for (size_t i = 1; i < items_.size() && sorted; ++i) {
        if (!DrawsBefore(items_[i], items_[i - 1])) continue;
        const Item moving = items_[i];
        size_t j = i;
        for (; j > 0 && DrawsBefore(moving, items_[j - 1]); --j) {
            items_[j] = items_[j - 1];
            // The shift above has already opened a hole one place lower, so j must step down to
            // it. Otherwise the write after the loop would lose one item and duplicate another
            // before the full sort. Ten items have a budget of 144 and need at most 45 moves, so
            // short lists never get here.
            if (budget-- == 0) {
                sorted = false;
                --j;
                break;
            }
        }
        items_[j] = moving;
    }
    if (!sorted) std::sort(items_.begin(), items_.end(), DrawsBefore<Item>);
    // The rank lives in the renderer and is overwritten by each camera's sort. It is a hint for
    // the next starting order, and a stale one costs time but not correctness.
    for (size_t i = 0; i < items_.size(); ++i) items_[i].renderer->sortRank_ = static_cast<std::uint32_t>(i);
    lastSorted_ = items_.size();
}

void RenderSystem::BuildMaskPieces(const RenderView& view) {
    // With no usable mask inside_ stays empty and outside_ stays the whole screen, so inside-only
    // renderers vanish and outside-only ones draw in full.
    inside_.clear();
    outside_.clear();
    const ClipRect screen{0.f, 0.f, view.screenSize.x, view.screenSize.y};
    outside_.push_back(screen);
    for (SpriteMask* mask : masks_) {
        auto rect = mask->ScreenRect(view);
        if (!rect || Empty(*rect)) continue;
        // Outside: what is left of the screen once every mask is cut away.
        scratch_.clear();
        for (const ClipRect& r : outside_) Subtract(r, *rect, scratch_);
        outside_.swap(scratch_);
        // Inside: the union, kept disjoint so no pixel is drawn twice.
        ClipRect onScreen = Intersect(*rect, screen);
        if (Empty(onScreen)) continue;
        fragments_.clear();
        fragments_.push_back(onScreen);
        // inside_ is disjoint already, so the new rectangle is cut by the pieces present before it
        // and what remains is added after the loop. A mask wholly covered by earlier ones adds
        // nothing.
        size_t before = inside_.size();
        for (size_t q = 0; q < before; ++q) {
            scratch_.clear();
            for (const ClipRect& f : fragments_) Subtract(f, inside_[q], scratch_);
            fragments_.swap(scratch_);
        }
        inside_.insert(inside_.end(), fragments_.begin(), fragments_.end());
    }
}

void RenderSystem::ApplyMask(size_t first, bool inside) {
    const auto& pieces = inside ? inside_ : outside_;
    // The end is fixed before anything is appended, so the copies are not copied again. Two
    // commands with three pieces give four copies and two narrowed originals, six in all.
    const size_t end = frame_.commands().size();
    // No piece means nothing of this renderer can show, so its commands are taken back.
    if (pieces.empty()) {
        frame_.Truncate(first);
        return;
    }
    for (size_t p = 1; p < pieces.size(); ++p) {
        for (size_t i = first; i < end; ++i) {
            DrawCommand& copy = frame_.AddCommand();
            const DrawCommand& src = frame_.commands()[i];  // after AddCommand, which may move the list
            copy.texture = src.texture;
            copy.vertices = src.vertices;
            copy.indices = src.indices;
            copy.label = src.label;
            copy.clip = src.clip ? Intersect(*src.clip, pieces[p]) : pieces[p];
        }
    }
    // The originals take the first piece last, because the copies above had to start from their
    // unnarrowed clips.
    for (size_t i = first; i < end; ++i) {
        auto& clip = frame_.commands()[i].clip;
        clip = clip ? Intersect(*clip, pieces[0]) : pieces[0];
    }
}

void RenderSystem::RenderFrame() {
    if (!backend_) return;
    frame_.Clear();
    World& world = World::Current();

    // The world's lists of enabled components, copied once: drawing may change them.
    Camera::CollectCameras(cameras_);
    CopyListed(world.Listed<SpriteMask>(), masks_);
    CopyListed(world.Listed<Renderer2D>(), renderers_);
    // The sort's buffers grow with the renderer list, in the frame it grew, never in a later one.
    if (const size_t room = renderers_.capacity(); items_.capacity() < room) {
        for (auto* v : {&items_, &placed_, &newcomers_}) v->reserve(room);
        taken_.reserve(room);
    }

    for (Camera* camera : cameras_) {
        const RenderView view = camera->view();
        items_.clear();
        for (Renderer2D* r : renderers_)
            if (camera->Draws(r->gameObject()->layer))
                items_.push_back({r, r->sortingLayerValue(), r->sortingOrder,
                                  r->SortDepth(view), r->instanceId()});
        SortItems();
        // Mask pieces depend on the view, so they are built anew per camera, and not at all when
        // no masked renderer emits anything.
        bool masksBuilt = false;
        RenderBatch* open = nullptr;  // the batch of the run of renderers being gathered
        int openLayer = 0, openOrder = 0;
        for (const Item& item : items_) {
            const auto mode = item.renderer->maskInteraction;
            // Masked renderers stay out of batches, since ApplyMask needs their commands as a
            // separate stretch at the end of the frame.
            RenderBatch* batch = mode == SpriteMaskInteraction::None ? item.renderer->batch() : nullptr;
            // A run ends when the batch, layer or order changes; a change of depth alone does not
            // end it. It is flushed before the next renderer emits, which keeps the sorted order.
            if (open && (batch != open || item.layer != openLayer || item.order != openOrder)) {
                open->Flush(view, frame_);
                open = nullptr;
            }
            if (batch) {
                if (!open) {
                    open = batch;
                    openLayer = item.layer;
                    openOrder = item.order;
                }
                batch->Add(*item.renderer, view);
                continue;
            }
            const size_t first = frame_.commands().size();
            item.renderer->EmitDraws(view, frame_);
            if (mode == SpriteMaskInteraction::None || frame_.commands().size() == first) continue;
            if (!masksBuilt) {
                BuildMaskPieces(view);
                masksBuilt = true;
            }
            ApplyMask(first, mode == SpriteMaskInteraction::VisibleInsideMask);
        }
        // The last run has no following item to end it, so it is flushed here, while its view is
        // still in scope.
        if (open) open->Flush(view, frame_);
    }

    CopyListed(world.Listed<ScreenSpaceDrawer>(), screenDrawers_);
    // Ids are unique, so the order is total and a plain sort keeps equal orders in creation order.
    std::sort(screenDrawers_.begin(), screenDrawers_.end(), [](const ScreenSpaceDrawer* a, const ScreenSpaceDrawer* b) {
        if (a->screenDrawOrder() != b->screenDrawOrder()) return a->screenDrawOrder() < b->screenDrawOrder();
        return a->instanceId() < b->instanceId();
    });
    for (ScreenSpaceDrawer* d : screenDrawers_) d->CollectScreenDraws(frame_);

    backend_->BeginFrame(cameras_.empty() ? Colors::Black : cameras_.front()->backgroundColor);
    // The back end may keep a reference to this list, so frame_ must stay as it is until the next
    // frame is built.
    backend_->DrawAll(frame_.commands());
    backend_->EndFrame();
    ++framesRendered_;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend_ || !backend_->ReadPixels(rgba, w, h) || w <= 0 || h <= 0) {
        Log::Warning("RenderSystem :: no picture to save :: " + path.string());
        return false;
    }
    // The surface borrows the pixels of rgba instead of copying them, so the vector must outlive
    // it and keep its size.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("RenderSystem :: screenshot :: " + std::string(SDL_GetError()));
        return false;
    }
    std::filesystem::path temp = path;
    temp += ".tmp";
    bool ok = IMG_SavePNG(surface, temp.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Error("RenderSystem :: cannot write screenshot :: " + path.string() + " :: " + IMG_GetError());
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("RenderSystem :: cannot write screenshot :: " + path.string() + " :: " + ec.message());
        // The error is logged before this call because remove overwrites ec.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
