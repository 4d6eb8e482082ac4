/*
 * Reads the song files of a folder into objects on waking and makes one shelf row for each. Files
 * that cannot be read or parsed are left out.
 */
#include "game/modes/skystep/tools/SongManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/scene/Resources.h"
#include "engine/storage/FileIO.h"
#include "game/modes/skystep/tools/SongHolder.h"
#include "game/modes/skystep/tools/SongSkyStep.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

std::vector<std::shared_ptr<SongSkyStep>> SongManager::LoadSongs(const std::filesystem::path& from) {
    std::vector<std::shared_ptr<SongSkyStep>> out;
    const std::filesystem::path folder = from.empty() ? eng::Resources::Root() / SongSkyStep::kFolder : from;
    std::vector<std::filesystem::path> files;
    try {
        std::error_code ec;
        // The error code turns a missing folder into an empty listing. Stepping to the next entry
        // in a range-for can still throw, which is what the surrounding try is for.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    } catch (const std::filesystem::filesystem_error& e) {
        eng::Log::Warning(std::string("SongManager :: cannot list the songs :: ") + e.what());
    }
    // Directory listing order is unspecified; sorting gives the shelf the same order each time.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::optional<std::string> text = eng::ReadFile(file);
        if (!text) continue;
        // The file name without its extension becomes the song's name, and through StarsKey part
        // of its preference key, so renaming a file detaches its stored stars.
        if (std::optional<SongSkyStep> song = SongSkyStep::FromJson(*text, file.stem().string()))
            out.push_back(std::make_shared<SongSkyStep>(std::move(*song)));
    }
    return out;
}

void SongManager::Awake() {
    songs = LoadSongs();
    if (!songHolderTemplate) return;
    for (const std::shared_ptr<SongSkyStep>& song : songs) {
        eng::GameObject* row = songHolderTemplate->Instantiate(contentHolder.get());
        SongHolder* holder = row ? row->GetComponent<SongHolder>() : nullptr;
        if (holder) holder->SetSong(song);
    }
}

}  // namespace bb
