#pragma once
// The collection assets of the selection panels: "collections/<name>.json" under the content
// root lists the choosable models of one panel, in cell order.
//
//   {
//     "folder": "chars",                 // "chars" (singers) or "notes" (note skins): where the
//                                        // models and their icons are read
//     "characterResources": [            // at most kMaxEntries
//       {"id": "pl-bibi",                // required: a model of the folder
//        "name": "Bibi", "description": "...",
//        "coin": 0,                      // a coin price (0: none), 0..1000000
//        "eventId": "",                  // the event scene that gives the model ("": none)
//        "icon": true}                   // false: a cell without a face (a "no choice" cell)
//     ]
//   }
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/battle/stage/characters/CharacterResourceCollection.h"

namespace bb {

class SelectCollection {
public:
    static constexpr int kMaxEntries = 256;

    struct Details {
        std::string name, description, eventId;
        int coin = 0;
    };

    std::string folder = "chars";
    CharacterResourceCollection collection;
    std::map<std::string, Details, std::less<>> details;  // by model id

    // "collections/<name>" through the resources (cached); null with a log line when missing or
    // unreadable. Entries with an unsafe or missing id are left out with a warning.
    static std::shared_ptr<const SelectCollection> Load(std::string_view path);
    static std::shared_ptr<SelectCollection> FromJson(std::string_view text, const std::string& path);

    const Details* Find(std::string_view id) const;
};

}  // namespace bb
