/*
 * Turns the "noteMapping" part of a stage file into rows and answers lookups on them. FromJson
 * fills the authored rows in file order, taking defaults for missing or mistyped values, and the
 * Find methods scan those rows front to back with the header's Matches test. Order is therefore
 * priority: a broad row placed early hides a narrower one after it. Returned row pointers point
 * into the vectors, so adding or removing rows can leave them dangling.
 */
#include "game/battle/stage/content/NoteMappingData.h"

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "game/battle/stage/content/StageContent.h"

namespace bb {

const NoteMappingItem* NoteMappingData::FindMapping(int id, const std::string& tag, bool mustHitSection) const {
    // Runtime rows go first so that one can override an authored row for the same note without
    // editing it.
    for (const NoteMappingItem& row : listRuntime)
        if (Matches(row, id, tag, mustHitSection)) return &row;
    for (const NoteMappingItem& row : list)
        if (Matches(row, id, tag, mustHitSection)) return &row;
    return nullptr;
}

const NoteMappingTemplate* NoteMappingData::FindNoteTemplate(int id, const std::string& tag,
                                                             bool mustHitSection) const {
    for (const NoteMappingTemplate& row : listNoteTemplate)
        if (Matches(row, id, tag, mustHitSection)) return &row;
    return nullptr;
}

std::shared_ptr<const NoteTemplate> NoteMappingData::GetNoteTemplate(int id, const std::string& tag,
                                                                     bool mustHitSection, bool isLong) const {
    // A row with id -2, tag "bomb" and noteType 2 matches id 7 with tag "bomb" when mustHitSection
    // is true, and not when it is false.
    const NoteMappingTemplate* row = FindNoteTemplate(id, tag, mustHitSection);
    if (!row) return nullptr;
    // Null can mean no row matched or a matched row without that template, so a caller that must
    // tell them apart needs FindNoteTemplate.
    return (row->isShortNoteOnly || !isLong) ? row->noteTemplate : row->templateLong;
}

namespace {

int IntOr(const nlohmann::json& row, const char* key, int def) {
    return StageContent::Int(row, key, def);
}

// A value that is not text reads as empty. For "tag" that makes the row match notes with an empty
// tag, since tags have no wildcard as ids do.
std::string TextOr(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<NoteMappingData> NoteMappingData::FromJson(const nlohmann::json& json, const SkinTemplates& skin) {
    auto data = std::make_shared<NoteMappingData>();
    if (!json.is_object()) return data;
    if (auto it = json.find("list"); it != json.end() && it->is_array()) {
        for (const nlohmann::json& row : *it) {
            if (!row.is_object()) {
                eng::Log::Warning("NoteMappingData :: a mapping row is not an object, skipped");
                continue;
            }
            data->list.push_back({IntOr(row, "id", ID_FOR_ALL_NOTE), TextOr(row, "tag"), IntOr(row, "noteType", 0),
                                  IntOr(row, "mappingId", ID_FOR_ALL_NOTE), TextOr(row, "mappingTag"),
                                  IntOr(row, "mappingNoteType", 0)});
        }
    }
    if (auto it = json.find("listNoteTemplate"); it != json.end() && it->is_array()) {
        for (const nlohmann::json& row : *it) {
            if (!row.is_object()) {
                eng::Log::Warning("NoteMappingData :: a template row is not an object, skipped");
                continue;
            }
            NoteMappingTemplate t;
            t.id = IntOr(row, "id", ID_FOR_ALL_NOTE);
            t.tag = TextOr(row, "tag");
            t.noteType = IntOr(row, "noteType", 0);
            auto shortOnly = row.find("isShortNoteOnly");
            t.isShortNoteOnly = shortOnly != row.end() && shortOnly->is_boolean() && shortOnly->get<bool>();
            const std::string skinId = TextOr(row, "noteSkin");
            // An unnamed skin or an empty callback leaves both templates null, yet the row is
            // still stored and still stops the search when it matches.
            if (!skinId.empty() && skin) std::tie(t.noteTemplate, t.templateLong) = skin(skinId);
            data->listNoteTemplate.push_back(std::move(t));
        }
    }
    return data;
}

}  // namespace bb
