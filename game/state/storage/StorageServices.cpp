/*
 * Keeps one slot per storage interface in a single shared object and fills a slot with the
 * standard implementation when it is first asked for. The getters go through MadeOnFirstUse; the
 * setters replace a slot's content, so a storage set before the first request keeps the standard
 * one from being made.
 */
#include "game/state/storage/StorageServices.h"

#include "game/state/storage/AchievementStorage.h"
#include "game/state/storage/AdsBannerStorage.h"
#include "game/state/storage/ChallengeStorage.h"
#include "game/state/storage/FileStorage.h"
#include "game/state/storage/StoryProgressStorage.h"

namespace bb {
namespace {

// The caller names Standard, and Interface is deduced from the slot. Standard must derive from
// Interface and need no constructor arguments; it is deleted through the interface's virtual
// destructor.
template <class Standard, class Interface>
Interface& MadeOnFirstUse(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Standard>();
    return *slot;
}

}  // namespace

StorageServices& StorageServices::Instance() {
    // Constructed on the first call, with all slots still empty.
    static StorageServices services;
    return services;
}

IChallengeStorage& StorageServices::GetChallengeStorage() {
    return MadeOnFirstUse<ChallengeStorage>(challengeStorage_);
}

IAchievementStorage& StorageServices::GetAchievementStorage() {
    return MadeOnFirstUse<AchievementStorage>(achievementStorage_);
}

IAdsBannerStorage& StorageServices::GetAdsBannerStorage() {
    return MadeOnFirstUse<AdsBannerStorage>(adsBannerStorage_);
}

IStoryProgressStorage& StorageServices::GetStoryProgressStorage() {
    return MadeOnFirstUse<StoryProgressStorage>(storyProgressStorage_);
}

IFileStorage& StorageServices::GetFileStorage() { return MadeOnFirstUse<FileStorage>(fileStorage_); }

// The move assignment destroys the storage held until now, which is what ends earlier references.
void StorageServices::SetChallengeStorage(std::unique_ptr<IChallengeStorage> storage) {
    challengeStorage_ = std::move(storage);
}

void StorageServices::SetAchievementStorage(std::unique_ptr<IAchievementStorage> storage) {
    achievementStorage_ = std::move(storage);
}

void StorageServices::SetAdsBannerStorage(std::unique_ptr<IAdsBannerStorage> storage) {
    adsBannerStorage_ = std::move(storage);
}

void StorageServices::SetStoryProgressStorage(std::unique_ptr<IStoryProgressStorage> storage) {
    storyProgressStorage_ = std::move(storage);
}

void StorageServices::SetFileStorage(std::unique_ptr<IFileStorage> storage) { fileStorage_ = std::move(storage); }

}  // namespace bb
