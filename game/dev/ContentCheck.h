#pragma once
// The developer content check over the resource root in use: the catalogue's songs (stage and
// charts), their stages' music clips, and every singer the content has or a stage names
// (Character, idle clip, icons, animator). Songs of an asset pack are checked in the pack's
// source folder (`packsSource`/<week id>, as the content build writes it) when it is there,
// else listed as in a pack. Needs a current world; leaves nothing behind in it.
#include <filesystem>
#include <string>
#include <vector>

namespace bb {

class ContentCheck {
public:
    struct Report {
        std::vector<std::string> problems;  // one line each
        std::vector<std::string> inPack;    // songs left unchecked: their pack is not on disk
        std::vector<std::string> packsChecked;  // week ids checked from their pack folders
        bool ok() const { return problems.empty(); }
    };
    static Report Run(const std::filesystem::path& packsSource);
};

}  // namespace bb
