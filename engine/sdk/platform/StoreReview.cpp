/*
 * Routes review requests to the prompt in use and provides the built-in one, which records them.
 * Instance looks up the pointer set by Use on each call and falls back to Local when it is null,
 * so a change takes effect at the next call.
 */
#include "engine/sdk/platform/StoreReview.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/base/Log.h"
#include "engine/core/time/Time.h"

namespace eng {
namespace {

IStoreReview*& InUse() {
    static IStoreReview* prompt = nullptr;
    return prompt;
}

// The match is case-sensitive and looks at the scheme only.
bool IsWebLink(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

// Headless drivers and the test runs have nobody to look at a browser.
bool HasRealDisplay() {
    // With video not started there is no driver to ask about, so this counts as no display.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

}  // namespace

void LocalStoreReview::OpenStorePage(const std::string& url) {
    // Recorded before the check, so refused links are listed too.
    openedPages_.push_back(url);
    if (!IsWebLink(url)) {
        Log::Warning("StoreReview :: not a web link, not opened :: " + url);
        return;
    }
    Log::Info("StoreReview :: store page :: " + url);
    // The display test comes first, so a headless run never reaches SDL_OpenURL.
    if (HasRealDisplay() && SDL_OpenURL(url.c_str()) != 0)
        Log::Warning(std::string("StoreReview :: the browser did not open :: ") + SDL_GetError());
}

void LocalStoreReview::RequestReview() {
    // Outside a running world (no frames yet) the request still counts, at frame 0.
    requestFrames_.push_back(World::HasCurrent() ? Time::frameCount() : 0);
    Log::Info("Store review requested");
}

IStoreReview& StoreReview::Instance() {
    IStoreReview* prompt = InUse();
    return prompt ? *prompt : Local();
}

void StoreReview::Use(IStoreReview* prompt) { InUse() = prompt; }

LocalStoreReview& StoreReview::Local() {
    static LocalStoreReview local;
    return local;
}

}  // namespace eng
