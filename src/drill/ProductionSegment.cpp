/*
 * Converts one drill's description between memory and its two stored forms, JSON members and an
 * archive record. EmitJsonRapid and ImportJsonRapid must agree on member names, Save and Load on
 * the order of fields. Paths are resolved anew whenever they are read, as the files may have moved
 * since. The drill's location is held as a folder and a file name, which SetDrillPath splits and
 * GetDrillPath joins.
 */
#include "platform/Archive.h"

#include "drill/ProductionSegment.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/Log.h"

namespace
{
// A stored text: UTF-8 bytes, Windows-1252 for bytes that are not valid UTF-8.
template <class Archive>
wxString SegmentLoadText(Archive& ar, const char* what)
{
    std::string bytes;
    ar >> bytes;
    const wxString text = zeq::codec::FromNarrow(bytes);
    ZLOG_STATUS("ProductionSegment::Load", "%s='%s'", what, text);
    return text;
}
} // namespace

ProductionSegment::ProductionSegment()
    : _title(_("Best Drill Ever"))
{
}

wxString ProductionSegment::GetDrillPath() const
{
    // The separator is added whatever the parts hold: with both empty the result is a lone
    // separator, not an empty text.
    return _directory + wxFileName::GetPathSeparator() + _filename;
}

void ProductionSegment::SetDrillPath(const wxString& path)
{
    const wxFileName name(path);
    // Without the volume flag a Windows path such as C:\shows\a.dat would lose its drive here, and
    // GetDrillPath could not rebuild it.
    _directory = name.GetPath(wxPATH_GET_VOLUME);
    _filename = name.GetFullName();
}

void ProductionSegment::EmitJsonRapid(zeq::json::Value& object, const wxString& reference,
                                      zeq::json::Allocator& allocator) const
{
    object.AddMember("productionName", zeq::json::TextValue(_title, allocator), allocator);
    object.AddMember("writer", zeq::json::TextValue(_writer, allocator), allocator);
    object.AddMember("startingSet", startingSet, allocator);
    // The letter is a Latin-1 character, as the JSON reader takes it back.
    const wxString letter(wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(startingRehearsalMarkLetter))));
    object.AddMember("startingRehearsalMarkLetter", zeq::json::TextValue(letter, allocator), allocator);
    if (reference.empty())
        return;
    // An empty path gets no member at all, so the segment that imports the object keeps the path
    // it had.
    if (!_musicPath.empty())
        object.AddMember("musicPath", zeq::json::TextValue(MakePathRelative(_musicPath, reference), allocator), allocator);
    if (!_productionPath.empty())
        object.AddMember("productionPath", zeq::json::TextValue(MakePathRelative(_productionPath, reference), allocator),
                         allocator);
    if (!_directory.empty())
        object.AddMember("directory", zeq::json::TextValue(MakePathRelative(_directory, reference), allocator), allocator);
    // The name has no folder part to make relative, so it is written as it stands.
    if (!_filename.empty())
        object.AddMember("filename", zeq::json::TextValue(_filename, allocator), allocator);
}

void ProductionSegment::ImportJsonRapid(const zeq::json::Value& object, const wxString& reference)
{
    if (!object.IsObject())
        return;
    wxString text;
    zeq::json::ReadText(object, "productionName", _title);
    if (zeq::json::ReadText(object, "writer", text))
        SetWriter(text);
    zeq::json::ReadInt(object, "startingSet", startingSet);
    // The letter is reset before it is read: a member that is absent, empty or beyond 0xFF gives
    // 'A', not the letter held before. Only the first character counts, so "Bx" gives 'B'.
    startingRehearsalMarkLetter = 'A';
    if (zeq::json::ReadText(object, "startingRehearsalMarkLetter", text) && !text.empty() && text[0].GetValue() <= 0xFF)
        startingRehearsalMarkLetter = static_cast<char>(text[0].GetValue());
    if (reference.empty())
        return;
    if (zeq::json::ReadText(object, "musicPath", text))
        _musicPath = zeq::misc::ResolveStoredPath(text, reference, zeq::misc::GetMusicDir(false), false);
    if (zeq::json::ReadText(object, "productionPath", text))
        _productionPath = zeq::misc::ResolveStoredPath(text, reference, zeq::misc::GetDrillsDir(false), false);
    if (zeq::json::ReadText(object, "directory", text))
        _directory = zeq::misc::ResolveStoredPath(text, reference, zeq::misc::GetDrillsDir(false), true);
    if (zeq::json::ReadText(object, "filename", text))
        _filename = zeq::misc::FileNameFromStoredPath(text);
}

template <class Archive>
void ProductionSegment::Save(Archive& ar, unsigned int) const
{
    // This order is the record's layout. Load reads the six texts back in the same sequence, so
    // the two must change together.
    for (const wxString* text : {&_title, &_writer, &_productionPath, &_directory, &_filename, &_musicPath})
    {
        const std::string bytes = zeq::codec::ToNarrow(*text);
        ar << bytes;
    }
    const int set = startingSet;
    // Going through unsigned char keeps letters above 127 positive where char is signed: 0xC4 is
    // written as 196, not -60, and so passes the range test in Load.
    const int letter = static_cast<unsigned char>(startingRehearsalMarkLetter);
    ar << set << letter;
}

template <class Archive>
void ProductionSegment::Load(Archive& ar, unsigned int version)
{
    _title = SegmentLoadText(ar, "_title");
    _writer = SegmentLoadText(ar, "_writer");
    const wxString productionPath = SegmentLoadText(ar, "_productionPath");
    const wxString directory = SegmentLoadText(ar, "_directory");
    const wxString filename = SegmentLoadText(ar, "_filename");
    const wxString musicPath = SegmentLoadText(ar, "_musicPath");
    // The record holds absolute paths; a relative one (or one from another system) can only be
    // taken as a name in the user's content folders.
    _productionPath = zeq::misc::ResolveStoredPath(productionPath, wxString(), zeq::misc::GetDrillsDir(false), false);
    _directory = zeq::misc::ResolveStoredPath(directory, wxString(), zeq::misc::GetDrillsDir(false), true);
    _filename = zeq::misc::FileNameFromStoredPath(filename);
    _musicPath = zeq::misc::ResolveStoredPath(musicPath, wxString(), zeq::misc::GetMusicDir(false), false);
    // Defaults for older records: version 0 ends after the texts, version 1 adds the starting set
    // and version 2 the letter. Reading a field that the record lacks would take the data that
    // follows it in the archive.
    startingSet = 1;
    startingRehearsalMarkLetter = 'A';
    if (version >= 1)
        ar >> startingSet;
    if (version >= 2)
    {
        int letter = 'A';
        ar >> letter;
        // Zero or a value beyond one byte leaves the default 'A' in place.
        if (letter > 0 && letter <= 0xFF)
            startingRehearsalMarkLetter = static_cast<char>(letter);
    }
}

// The templates are defined in this source file, so other sources can link only to the archive
// types instantiated here.
template void ProductionSegment::Save(zeq::archive::OArchive&, unsigned int) const;
template void ProductionSegment::Load(zeq::archive::IArchive&, unsigned int);
