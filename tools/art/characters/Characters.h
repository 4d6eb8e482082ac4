#pragma once
// The singers: every pose frame of a character, its health-bar icons and its song-list icon.
//
// Frames (names as the character loader groups them into poses):
//   idle_0000..0003, sing-<lane>_0000..0001, hold-<lane>_0000..0001, miss-<lane>_0000..0001
//   for lanes left, down, up, right; and "icon", "icon-die".
// Pose frames share one size per character and stand on their bottom centre (the foot point).
#include <string>
#include <vector>

#include "art/Atlas.h"
#include "art/Style.h"

namespace art {

// Bodies that can be drawn, and the colour and option keys each one reads.
struct KindInfo {
    std::string name;
    std::vector<std::string> colorKeys;
    std::map<std::string, std::vector<std::string>> options;  // key -> allowed values, first is the default
    int frameWidth = 0, frameHeight = 0;                      // at size 1
};
const std::vector<KindInfo>& Kinds();
const KindInfo* FindKind(const std::string& name);

std::vector<Frame> DrawCharacterFrames(const CharacterStyle& style);
// Frame names DrawCharacterFrames makes, in order (for the content files and checks).
std::vector<std::string> CharacterFrameNames();
// A square icon with a rounded backdrop in the character's colour, for the song lists.
Canvas DrawSongIcon(const CharacterStyle& style, int size);

}  // namespace art
