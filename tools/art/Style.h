#pragma once
// What the sources say about one piece of art, after checking: colours resolved, options known.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"

namespace art {

// A character description (content/art/chars/<id>.json).
struct CharacterStyle {
    std::string id;
    std::string kind;  // which body is drawn
    std::string role;  // "player", "opponent" or "partner"
    float size = 1.f;  // scale of the whole figure
    Rgba ink;          // outline colour
    Rgba healthBarColor;
    std::map<std::string, Rgba> colors;
    std::map<std::string, std::string> options;

    // The colour under `key`; every key a kind reads is checked when the source is read.
    Rgba C(const std::string& key) const;
    std::string Option(const std::string& key) const;
    // Player templates stand on the right and look left; the others look right.
    float Facing() const { return role == "player" ? -1.f : 1.f; }
};

// A note skin description (content/art/notes/<id>.json).
struct NoteSkinStyle {
    std::string id;
    std::string shape;  // "arrow" or "bubble"
    Rgba ink;
    Rgba lanes[4];  // left, down, up, right
    Rgba receptor;  // idle receptor body
    float lanesX[4] = {-2.4f, -0.8f, 0.8f, 2.4f};
    int noteSize = 140;  // pixels of a note head
    // The colour the game tints the opponent's notes (drawn in a light grey to take it); absent:
    // the opponent singer's bar colour.
    std::optional<Rgba> opponent;
};

// A gun of the shooting mode (content/art/guns/<id>.json).
struct GunStyle {
    std::string id;
    std::string barrel;  // "stubby" or "long"
    Rgba ink;
    Rgba body, barrelColor, grip, accent, sight, spark;
};

// One layer of a stage background; which fields matter depends on the type.
struct StageLayer {
    std::string type;
    std::vector<Rgba> colors;
    std::map<std::string, float> numbers;
    float Number(const std::string& key, float fallback) const {
        auto it = numbers.find(key);
        return it == numbers.end() ? fallback : it->second;
    }
};

// A stage background description (content/art/stages/<id>.json).
struct StageStyle {
    std::string id;
    int width = 2048;
    int height = 1152;
    std::vector<StageLayer> layers;
};

}  // namespace art
