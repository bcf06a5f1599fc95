/*
 * Builds the JSON manifest of a drill archive and reads it back. Emit stores the entry path that
 * GetProductionEntryPath makes from the title, and Parse returns that stored path without working
 * it out again. DrlxReader compares it exactly with the names of the entries that follow the
 * manifest, so the production must be stored under the same path and after it.
 */
#include "document/DrlxManifest.h"

#include <wx/datetime.h>

#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "foundation/Json.h"

void DrlxManifest::Emit(rapidjson::Document& manifest, ProductionInfo& production, const wxString& generator)
{
    // Every value added below takes its memory from this allocator, so it lives as long as the
    // document.
    auto& allocator = manifest.GetAllocator();
    manifest.SetObject();
    manifest.AddMember("formatVersion", kFormatVersion, allocator);
    zeq::json::AddText(manifest, "generator", generator, allocator);
    zeq::json::AddText(manifest, "created", wxDateTime::Now().Format("%Y-%m-%dT%H:%M:%S"), allocator);
    rapidjson::Value show(rapidjson::kObjectType);
    zeq::json::AddText(show, "title", production.GetName(), allocator);
    zeq::json::AddText(show, "performingGroup", production.GetEnsemble(), allocator);
    zeq::json::AddText(show, "notes", production.GetNotes(), allocator);
    manifest.AddMember("show", show, allocator);
    rapidjson::Value productions(rapidjson::kArrayType);
    // Without a segment the array is written empty; Parse then yields an empty path, which
    // DrlxReader refuses.
    if (const ProductionSegment* segment = production.GetSegment(-1))
    {
        rapidjson::Value entry(rapidjson::kObjectType);
        zeq::json::AddText(entry, "title", segment->GetTitle(), allocator);
        zeq::json::AddText(entry, "writer", segment->GetWriter(), allocator);
        zeq::json::AddText(entry, "path", GetProductionEntryPath(segment->GetTitle()), allocator);
        entry.AddMember("schemaVersion", kSchemaVersion, allocator);
        entry.AddMember("startingSet", segment->GetStartingSet(), allocator);
        // A letter of 0 gives an empty string, since the text ends at the first zero byte.
        const char letter[2] = {static_cast<char>(segment->GetStartingRehearsalMarkLetter()), '\0'};
        zeq::json::AddBytes(entry, "startingRehearsalMark", std::string(letter), allocator);
        productions.PushBack(entry, allocator);
    }
    manifest.AddMember("productions", productions, allocator);
}

wxString DrlxManifest::GetProductionEntryPath(const wxString& title)
{
    wxString safe;
    safe.reserve(title.length());
    for (wxUniChar c : title)
    {
        const unsigned code = static_cast<unsigned>(c.GetValue());
        safe += (c == '/' || c == '\\' || code < 0x20 || code == 0x7f) ? wxUniChar('_') : c;
    }
    // Runs after the separators are replaced: "../x" becomes ".._x", then "__x". The replacement
    // holds no dot, so no new ".." can form.
    safe.Replace("..", "_");
    if (safe.empty())
        safe = "production";
    return "productions/" + safe + ".json";
}

DrlxManifestInfo DrlxManifest::Parse(const rapidjson::Value& manifest)
{
    DrlxManifestInfo info;
    if (const rapidjson::Value* show = zeq::json::ObjectMember(manifest, "show"))
    {
        zeq::json::ReadText(*show, "title", info.showTitle);
        zeq::json::ReadText(*show, "performingGroup", info.performingGroup);
        zeq::json::ReadText(*show, "notes", info.notes);
    }
    const rapidjson::Value* productions = zeq::json::ArrayMember(manifest, "productions");
    // Only the first production is read; indexing an empty array is not allowed, so that is
    // checked first.
    if (productions && !productions->Empty() && (*productions)[0].IsObject())
        zeq::json::ReadText((*productions)[0], "path", info.productionPath);
    return info;
}
