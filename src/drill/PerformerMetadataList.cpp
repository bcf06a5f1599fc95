/*
 * Sorts the entries of a parsed ensemble document into musicians and guard members by instrument,
 * and looks sections up again. Each ParseRapid call adds to what earlier calls stored.
 */
#include "drill/PerformerMetadataList.h"

#include <wx/defs.h>
#include <wx/intl.h>

#include "platform/Log.h"
#include "platform/PromptService.h"

void PerformerMetadataList::ParseRapid(const zeq::json::Document& doc)
{
    const auto performers = doc.IsObject() ? doc.FindMember("performers") : doc.MemberEnd();
    // The tests run left to right, so the value is read only when the member was found.
    if (!doc.IsObject() || performers == doc.MemberEnd() || !performers->value.IsArray())
    {
        ZLOG_ERROR("PerformerMetadataList::ParseRapid", "PerformerMetadataList::ParseRapid: performers object must be an array");
        PromptService::Instance().ShowMessage(_("Unable to parse file; 'performers' field must be an array."),
                                              wxS("Message"), wxOK | wxCENTRE);
        return;
    }
    for (const zeq::json::Value& element : performers->value.GetArray())
    {
        PerformerMetadata entry(element);
        // The type must match exactly. An element that is not an object has an empty type and is
        // dropped.
        if (entry.type == "guard")
            _guards[entry.instrument].push_back(entry);
        else if (entry.type == "musician")
            _musicians[entry.instrument].push_back(entry);
    }
}

const PerformerMetadataList::Section* PerformerMetadataList::GetSection(const wxString& instrument) const
{
    // An instrument found in both maps gives the musicians' section; the guard section is then
    // reachable through GetSections. Using find avoids creating an empty section for an unknown
    // instrument.
    if (const auto it = _musicians.find(instrument); it != _musicians.end())
        return &it->second;
    if (const auto it = _guards.find(instrument); it != _guards.end())
        return &it->second;
    return nullptr;
}

void PerformerMetadataList::Log() const
{
    int number = 0;
    for (const Sections* sections : {&_musicians, &_guards})
    {
        for (const auto& [instrument, entries] : *sections)
        {
            for (const PerformerMetadata& entry : entries)
            {
                ZLOG_DEBUG("PerformerMetadataList::Log", "Performer Metadata: %i", number++);
                entry.Log();
            }
        }
    }
}
