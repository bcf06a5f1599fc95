#include "platform/Archive.h"

#include "drill/ProductionSegment.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/Log.h"

namespace
{
zeq::json::Value SegmentJsonString(const wxString& text, zeq::json::Allocator& allocator)
{
    const std::string utf8 = text.utf8_string();
    return zeq::json::Value(utf8.c_str(), static_cast<rapidjson::SizeType>(utf8.size()), allocator);
}

const zeq::json::Value* SegmentStringMember(const zeq::json::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString())
        return nullptr;
    return &it->value;
}

wxString SegmentStringOf(const zeq::json::Value& v)
{
    return wxString::FromUTF8(v.GetString(), v.GetStringLength());
}

// A normalised absolute path, separators made the platform's own.
wxString SegmentNormalised(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

bool SegmentLiesUnder(const wxString& path, const wxString& folder)
{
    if (folder.empty())
        return false;
    wxString root = SegmentNormalised(folder);
    if (!root.EndsWith(wxFileName::GetPathSeparator()))
        root += wxFileName::GetPathSeparator();
    return path.StartsWith(root) || path + wxFileName::GetPathSeparator() == root;
}

bool SegmentHasDrivePrefix(const wxString& path)
{
    return path.length() >= 2 && path[1] == ':' && wxIsalpha(path[0]);
}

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
    return _directory + wxFileName::GetPathSeparator() + _filename;
}

void ProductionSegment::SetDrillPath(const wxString& path)
{
    const wxFileName name(path);
    _directory = name.GetPath(wxPATH_GET_VOLUME);
    _filename = name.GetFullName();
}

wxString ProductionSegment::BareFileName(const wxString& stored)
{
    const wxString name = zeq::misc::FileNameFromStoredPath(stored);
    if (name == "." || name == "..")
        return wxString();
    return name;
}

wxString ProductionSegment::ResolveStoredPath(const wxString& stored, const wxString& reference,
                                              const wxString& contentFolder, bool isFolder)
{
    if (stored.empty())
        return stored;
    wxString path = stored;
    path.Replace("\\", "/");
    const wxString documentFolder = reference.empty() ? wxString() : wxFileName(SegmentNormalised(reference)).GetPath();
    if (!SegmentHasDrivePrefix(path))
    {
        if (!documentFolder.empty())
            path = MakePathAbsolute(path, reference);
        if (!IsRelativePath(path))
        {
            path = SegmentNormalised(path);
            // Without a document the path is one the user's own record stored in full.
            if (documentFolder.empty() || SegmentLiesUnder(path, documentFolder) ||
                SegmentLiesUnder(path, zeq::misc::GetZeqDocumentsDir(false)))
                return path;
        }
    }

    // Outside the folders a document may point into: keep only the name.
    wxString resolved;
    const wxString fallbackFolder = documentFolder.empty() ? contentFolder : documentFolder;
    if (isFolder)
        resolved = fallbackFolder;
    else
    {
        const wxString name = BareFileName(stored);
        if (!name.empty())
        {
            if (!documentFolder.empty())
                resolved = zeq::misc::FindFileInFolder(documentFolder, name);
            if (resolved.empty() && !contentFolder.empty())
                resolved = zeq::misc::FindFileInFolder(contentFolder, name);
            if (resolved.empty() && !fallbackFolder.empty())
                resolved = fallbackFolder + wxFileName::GetPathSeparator() + name;
        }
    }
    ZLOG_WARNING("ProductionSegment::ResolveStoredPath", "'%s' lies outside the document's folder and the content folders; using '%s'",
                 stored, resolved);
    return resolved;
}

void ProductionSegment::EmitJsonRapid(zeq::json::Value& object, const wxString& reference,
                                      zeq::json::Allocator& allocator) const
{
    object.AddMember("productionName", SegmentJsonString(_title, allocator), allocator);
    object.AddMember("writer", SegmentJsonString(_writer, allocator), allocator);
    object.AddMember("startingSet", startingSet, allocator);
    // The letter is a Latin-1 character, as the JSON reader takes it back.
    const wxString letter(wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(startingRehearsalMarkLetter))));
    object.AddMember("startingRehearsalMarkLetter", SegmentJsonString(letter, allocator), allocator);
    if (reference.empty())
        return;
    if (!_musicPath.empty())
        object.AddMember("musicPath", SegmentJsonString(MakePathRelative(_musicPath, reference), allocator), allocator);
    if (!_productionPath.empty())
        object.AddMember("productionPath", SegmentJsonString(MakePathRelative(_productionPath, reference), allocator),
                         allocator);
    if (!_directory.empty())
        object.AddMember("directory", SegmentJsonString(MakePathRelative(_directory, reference), allocator), allocator);
    if (!_filename.empty())
        object.AddMember("filename", SegmentJsonString(_filename, allocator), allocator);
}

void ProductionSegment::ImportJsonRapid(const zeq::json::Value& object, const wxString& reference)
{
    if (!object.IsObject())
        return;
    if (const auto* v = SegmentStringMember(object, "productionName"))
        _title = SegmentStringOf(*v);
    if (const auto* v = SegmentStringMember(object, "writer"))
        SetWriter(SegmentStringOf(*v));
    if (const auto it = object.FindMember("startingSet"); it != object.MemberEnd() && it->value.IsInt())
        startingSet = it->value.GetInt();
    startingRehearsalMarkLetter = 'A';
    if (const auto* v = SegmentStringMember(object, "startingRehearsalMarkLetter"))
    {
        const wxString letter = SegmentStringOf(*v);
        if (!letter.empty() && letter[0].GetValue() <= 0xFF)
            startingRehearsalMarkLetter = static_cast<char>(letter[0].GetValue());
    }
    if (reference.empty())
        return;
    if (const auto* v = SegmentStringMember(object, "musicPath"))
        _musicPath = ResolveStoredPath(SegmentStringOf(*v), reference, zeq::misc::GetMusicDir(false), false);
    if (const auto* v = SegmentStringMember(object, "productionPath"))
        _productionPath = ResolveStoredPath(SegmentStringOf(*v), reference, zeq::misc::GetDrillsDir(false), false);
    if (const auto* v = SegmentStringMember(object, "directory"))
        _directory = ResolveStoredPath(SegmentStringOf(*v), reference, zeq::misc::GetDrillsDir(false), true);
    if (const auto* v = SegmentStringMember(object, "filename"))
        _filename = BareFileName(SegmentStringOf(*v));
}

template <class Archive>
void ProductionSegment::Save(Archive& ar, unsigned int) const
{
    for (const wxString* text : {&_title, &_writer, &_productionPath, &_directory, &_filename, &_musicPath})
    {
        const std::string bytes = zeq::codec::ToNarrow(*text);
        ar << bytes;
    }
    const int set = startingSet;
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
    _productionPath = ResolveStoredPath(productionPath, wxString(), zeq::misc::GetDrillsDir(false), false);
    _directory = ResolveStoredPath(directory, wxString(), zeq::misc::GetDrillsDir(false), true);
    _filename = BareFileName(filename);
    _musicPath = ResolveStoredPath(musicPath, wxString(), zeq::misc::GetMusicDir(false), false);
    startingSet = 1;
    startingRehearsalMarkLetter = 'A';
    if (version >= 1)
        ar >> startingSet;
    if (version >= 2)
    {
        int letter = 'A';
        ar >> letter;
        if (letter > 0 && letter <= 0xFF)
            startingRehearsalMarkLetter = static_cast<char>(letter);
    }
}

template void ProductionSegment::Save(zeq::archive::OArchive&, unsigned int) const;
template void ProductionSegment::Load(zeq::archive::IArchive&, unsigned int);
