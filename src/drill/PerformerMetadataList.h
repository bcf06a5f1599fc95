// The roster of an ensemble file: its musicians and its guard members, each filed by instrument
// (sections in the toolkit's string order, entries in document order).
#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

#include "drill/PerformerMetadata.h"
#include "foundation/Json.h"

class PerformerMetadataList
{
public:
    using Section = std::vector<PerformerMetadata>;
    using Sections = std::map<wxString, Section>;

    // Adds the entries of doc's "performers" array (musicians and guard members; other types are
    // dropped). Without such an array the user is told and nothing is added.
    void ParseRapid(const zeq::json::Document& doc);

    // The musicians when true, else the guard members.
    const Sections& GetSections(bool musicians) const { return musicians ? _musicians : _guards; }
    // The entries filed under instrument among the musicians, else among the guard members; null
    // when neither has it.
    const Section* GetSection(const wxString& instrument) const;

    // Writes every entry at debug level.
    void Log() const;

private:
    Sections _musicians;
    Sections _guards;
};
