#pragma once
// A stage's note remapping: rows that change a chart note's id, tag or side, or drop it, and
// rows that give special notes their own templates. Read by the spawner.
//
// Stage file form ("noteMapping" in maps/<id>.json):
//   {"list": [{"id": -2, "tag": "", "noteType": 0, "mappingId": -2, "mappingTag": "", "mappingNoteType": 0}],
//    "listNoteTemplate": [{"id": -2, "tag": "bomb", "noteType": 0, "noteSkin": "bomb-note", "isShortNoteOnly": true}]}
// id -2 matches every id; noteType 0 any note, 1 notes whose "mustHitSection" is false, 2 true;
// mappingId -2 keeps the id; mappingNoteType -1 drops the note, 0 keeps its side, 1 / 2 set
// "mustHitSection" false / true. A template row takes the tap and hold notes of a note skin.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/battle/highway/NoteTemplate.h"

namespace bb {

struct NoteMappingItem {
    int id = -2;
    std::string tag;
    int noteType = 0;
    int mappingId = -2;
    std::string mappingTag;
    int mappingNoteType = 0;
};

struct NoteMappingTemplate {
    int id = -2;
    std::string tag;
    int noteType = 0;
    std::shared_ptr<const NoteTemplate> noteTemplate;  // tap template
    std::shared_ptr<const NoteTemplate> templateLong;  // hold template
    bool isShortNoteOnly = false;
};

class NoteMappingData {
public:
    static constexpr int ID_FOR_ALL_NOTE = -2;

    std::vector<NoteMappingItem> list;
    std::vector<NoteMappingItem> listRuntime;  // added during play; consulted first
    std::vector<NoteMappingTemplate> listNoteTemplate;

    // The first matching row of listRuntime, else of list; null when none matches.
    const NoteMappingItem* FindMapping(int id, const std::string& tag, bool mustHitSection) const;
    // The matched row's tap template for a tap or a short-only row, else its hold template.
    std::shared_ptr<const NoteTemplate> GetNoteTemplate(int id, const std::string& tag, bool mustHitSection,
                                                        bool isLong) const;
    const NoteMappingTemplate* FindNoteTemplate(int id, const std::string& tag, bool mustHitSection) const;

    // The stage file form above. `skin` turns a note skin id into its tap and hold templates
    // (nulls when unknown). Rows that are not objects are skipped with a warning.
    using SkinTemplates = std::function<std::pair<std::shared_ptr<const NoteTemplate>,
                                                  std::shared_ptr<const NoteTemplate>>(const std::string& skinId)>;
    static std::shared_ptr<NoteMappingData> FromJson(const nlohmann::json& json, const SkinTemplates& skin);

private:
    template <class Row>
    static bool Matches(const Row& row, int id, const std::string& tag, bool mustHitSection) {
        return (row.id == ID_FOR_ALL_NOTE || row.id == id) && row.tag == tag &&
               (row.noteType == 0 || row.noteType == (mustHitSection ? 2 : 1));
    }
};

}  // namespace bb
