#pragma once
// Hands out the five storages behind their interfaces, each made on its first request.
// Tests put their own in place with the setters (nullptr: the standard one is made again at
// the next request). A reference taken before a swap is not valid after it.
#include <memory>

#include "game/state/storage/IAchievementStorage.h"
#include "game/state/storage/IAdsBannerStorage.h"
#include "game/state/storage/IChallengeStorage.h"
#include "game/state/storage/IFileStorage.h"
#include "game/state/storage/IStoryProgressStorage.h"

namespace bb {

class StorageServices {
public:
    static StorageServices& Instance();

    IChallengeStorage& GetChallengeStorage();
    IAchievementStorage& GetAchievementStorage();
    IAdsBannerStorage& GetAdsBannerStorage();
    IStoryProgressStorage& GetStoryProgressStorage();
    IFileStorage& GetFileStorage();

    void SetChallengeStorage(std::unique_ptr<IChallengeStorage> storage);
    void SetAchievementStorage(std::unique_ptr<IAchievementStorage> storage);
    void SetAdsBannerStorage(std::unique_ptr<IAdsBannerStorage> storage);
    void SetStoryProgressStorage(std::unique_ptr<IStoryProgressStorage> storage);
    void SetFileStorage(std::unique_ptr<IFileStorage> storage);

private:
    std::unique_ptr<IChallengeStorage> challengeStorage_;
    std::unique_ptr<IAchievementStorage> achievementStorage_;
    std::unique_ptr<IAdsBannerStorage> adsBannerStorage_;
    std::unique_ptr<IStoryProgressStorage> storyProgressStorage_;
    std::unique_ptr<IFileStorage> fileStorage_;
};

}  // namespace bb
