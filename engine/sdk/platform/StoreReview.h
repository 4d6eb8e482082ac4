#pragma once
// The store's in-app review prompt as the game sees it. There is no store behind this game's
// stand-in: the local prompt only records each request (tests read them) and logs it.
//
// Main thread only, like the other service stand-ins.
#include <string>
#include <vector>

namespace eng {

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    // Asks the store to show its review prompt; the store decides whether it really shows.
    virtual void RequestReview() = 0;
    // Opens the app's page in the store (the system browser; http and https links only).
    virtual void OpenStorePage(const std::string& url) = 0;
};

class LocalStoreReview : public IStoreReview {
public:
    void RequestReview() override;
    // Recorded; handed to the system browser only with a real display (never headless or in tests).
    void OpenStorePage(const std::string& url) override;

    int requestCount() const { return static_cast<int>(requestFrames_.size()); }
    // The frame of each request, oldest first.
    const std::vector<long long>& requestFrames() const { return requestFrames_; }
    // Every page asked for, oldest first (refused links included).
    const std::vector<std::string>& openedPages() const { return openedPages_; }
    void Clear() {
        requestFrames_.clear();
        openedPages_.clear();
    }

private:
    std::vector<long long> requestFrames_;
    std::vector<std::string> openedPages_;
};

// The prompt in use: the built-in LocalStoreReview unless Use gave another.
class StoreReview {
public:
    static IStoreReview& Instance();
    // `prompt` must outlive its use; nullptr goes back to the built-in one.
    static void Use(IStoreReview* prompt);
    // The built-in local prompt (whether or not it is the one in use).
    static LocalStoreReview& Local();
};

}  // namespace eng
