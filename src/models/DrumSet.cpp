/*
 * Gathers four drums, a banner and a profile into one set and moves them to and from a .drum
 * archive. LoadProfile reads just the profile and records the file, from which LoadDrumSet() can
 * later load the rest. A full load hands each nested zip to the drum of that name, and a failure
 * in one of them unloads all four. Separate flags tell whether the profile was read, the drums are
 * installed and editing is allowed. Saving needs a banner and writes only drum images that were
 * kept, so a set loaded without images is not ready for it.
 */
#include "models/DrumSet.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include "foundation/MiscFiles.h"
#include "models/EquipmentArchive.h"
#include "platform/Log.h"

namespace
{
const wxString kBannerFolder = "bitmaps/Equipment";
const wxString kBannerFile = "Banner.jpg";
} // namespace

DrumSet::DrumSet()
{
    Init();
}

DrumSet::~DrumSet() = default;

// Only the flags are reset. Name, creator, file name and banner survive, so an unloaded set can
// load itself again from _fileName.
void DrumSet::Init()
{
    _profileLoaded = false;
    _loaded = false;
    _editable = true;
}

Drum* DrumSet::GetDrum(const wxString& name)
{
    for (Drum* drum : {&_snare, &_tenor, &_bass, &_cymbals})
        if (drum->IsType(name))
            return drum;
    ZLOG_WARNING("DrumSet::GetDrum", "DrumSet::GetDrum(string) Illegal Drum Type: %s", name);
    return nullptr;
}

Drum* DrumSet::GetDrum(int code)
{
    if (code == kSnare)
        return &_snare;
    if (code == kTenor)
        return &_tenor;
    // All eight bass codes share one Drum: a texture set through 1810 also shows for 1817, while
    // 1809 and 1818 give null.
    if (code >= kFirstBass && code <= kLastBass)
        return &_bass;
    if (code == kCymbals)
        return &_cymbals;
    ZLOG_WARNING("DrumSet::GetDrum", "DrumSet::GetDrum(enum) Illegal Drum Type: %d", code);
    return nullptr;
}

// ---- Reading ----

bool DrumSet::LoadProfile(const wxFileName& file)
{
    const auto read = EquipmentArchive::ReadEntries(
        file, "DrumSet::LoadProfile", [](const wxString& name) { return name == "DrumSet.drm"; },
        [this](const wxString&, std::vector<char>& bytes)
        {
            wxXmlDocument document;
            if (EquipmentArchive::ParseXml(bytes, document))
                ParseXmlDocumentDrumSet(document);
            else
                ZLOG_ERROR("DrumSet::ParseXmlDocumentDrumSet", "Drumset XML format is bad.");
            return true;
        });
    if (read == EquipmentArchive::ReadResult::CannotOpen)
        return false;
    if (read != EquipmentArchive::ReadResult::Done)
    {
        ZLOG_ERROR("DrumSet::LoadProfile", "DrumSet::LoadProfile profile was not loaded successfully");
        return false;
    }
    _fileName = file;
    return true;
}

bool DrumSet::LoadDrumSet(const wxFileName& file, bool keepImages)
{
    ZLOG_STATUS("DrumSet::LoadDrumSet", "DrumSet::LoadDrumSet(filename): %s", file.GetFullName());
    bool result = true;
    auto wanted = [keepImages](const wxString& name)
    {
        return name == "DrumSet.drm" || name == "Snare.zip" || name == "Tenor.zip" || name == "Bass.zip" ||
               name == "Cymbals.zip" || (keepImages && name == "Banner.png");
    };
    auto use = [&](const wxString& name, std::vector<char>& bytes)
    {
        if (name == "DrumSet.drm")
        {
            wxXmlDocument document;
            if (EquipmentArchive::ParseXml(bytes, document))
                ParseXmlDocumentDrumSet(document);
            else
                ZLOG_ERROR("DrumSet::ParseXmlDocumentDrumSet", "Drumset XML format is bad.");
        }
        else if (name == "Banner.png")
        {
            const wxImage banner = EquipmentArchive::ReadPng(bytes);
            if (banner.IsOk())
                _banner = banner;
            else
                ZLOG_ERROR("DrumSet::LoadDrumSet", "DrumSet::LoadDrumSet could not load %s", name);
        }
        else
        {
            // "Snare.zip" becomes "Snare", the exact name GetDrum compares with. A drum that fails
            // is noted in result, since use returns true on every path.
            Drum* drum = GetDrum(name.BeforeLast('.'));
            wxMemoryInputStream nested(bytes.data(), bytes.size());
            if (drum == nullptr || !drum->LoadDrum(nested, keepImages))
            {
                result = false;
                ZLOG_ERROR("DrumSet::LoadDrumSet", "DrumSet::LoadDrumSet could not load %s", name);
            }
        }
        return true;
    };
    const auto read = EquipmentArchive::ReadEntries(file, "DrumSet::LoadDrumSet", wanted, use);
    // No entry has been read when the file cannot be opened, so drums loaded earlier and _loaded
    // stay as they are; the later failure path unloads them.
    if (read == EquipmentArchive::ReadResult::CannotOpen)
        return false;
    if (read != EquipmentArchive::ReadResult::Done)
        result = false;
    if (!result)
    {
        // What the failed load installed leaves the "James" figure again, so that a set that
        // keeps failing adds nothing on each try.
        for (Drum* drum : {&_snare, &_tenor, &_bass, &_cymbals})
            drum->Unload();
        _loaded = false;
        return false;
    }
    _fileName = file;
    _loaded = true;
    // A set without a readable banner gets the default one, since SaveDrumSet needs a banner. The
    // load counts as done even when that file cannot be read either.
    if (keepImages && !_banner.IsOk())
        LoadBanner(wxFileName(kBannerFolder, kBannerFile));
    return true;
}

bool DrumSet::LoadDrumSet()
{
    ZLOG_STATUS("DrumSet::LoadDrumSet", "DrumSet::LoadDrumSet");
    if (!_fileName.FileExists())
        return false;
    return LoadDrumSet(_fileName, false);
}

bool DrumSet::LoadBanner(const wxFileName& file)
{
    const wxImage banner = EquipmentArchive::ReadBannerFile(file);
    if (!banner.IsOk())
        return false;
    _banner = banner;
    return true;
}

bool DrumSet::ParseXmlDocumentDrumSet(wxXmlDocument document)
{
    wxXmlNode* root = document.GetRoot();
    if (root == nullptr || root->GetName() != "DRUMSET")
    {
        ZLOG_ERROR("DrumSet::ParseXmlDocumentDrumSet", "Drumset XML format is bad.");
        return false;
    }
    for (wxXmlAttribute* attribute = root->GetAttributes(); attribute; attribute = attribute->GetNext())
    {
        if (attribute->GetName() == "NAME")
            _name = attribute->GetValue();
        else if (attribute->GetName() == "CREATOR")
            _creator = attribute->GetValue();
        else
            ZLOG_WARNING("DrumSet::ParseXmlDocumentDrumSet",
                         "DrumSet::ParseXmlDocumentDrumSet Unknown attribute \"%s\" with value \"%s\"",
                         attribute->GetName(), attribute->GetValue());
    }
    // The search starts at the root itself, which is entered because it has another name. With
    // EDITABLE as its first child holding the text 0, the set becomes not editable; without such
    // an element _editable keeps its value.
    ReadXmlNodeEditable(root);
    _profileLoaded = true;
    return true;
}

void DrumSet::ReadXmlNodeEditable(wxXmlNode* node)
{
    for (; node != nullptr; node = node->GetNext())
    {
        wxXmlNode* child = node->GetChildren();
        if (node->GetName() == "EDITABLE")
        {
            const wxString text = child ? child->GetContent() : wxString();
            // Only the exact texts 0 and false turn editing off; an empty element or the text
            // False gives true.
            _editable = !(text == "0" || text == "false");
        }
        else if (child != nullptr && child->GetChildren() != nullptr)
            ReadXmlNodeEditable(child);
    }
}

// ---- Textures ----

bool DrumSet::LoadTexture(const wxFileName& file, int code)
{
    Drum* drum = GetDrum(code);
    if (drum == nullptr)
    {
        ZLOG_ERROR("DrumSet::LoadTexture", "DrumSet::LoadTexture %s failed because drum %i does not exist",
                   file.GetFullPath(), code);
        return false;
    }
    return drum->LoadTexture(file);
}

void DrumSet::SetTexture(wxImage image, const wxString& name)
{
    // Copy separates the drum's image from the caller's, which would otherwise share pixels by
    // reference. It needs a valid image, so an invalid one is passed on as it is and
    // Drum::SetTexture ignores it.
    if (Drum* drum = GetDrum(name))
        drum->SetTexture(image.IsOk() ? image.Copy() : image);
}

// ---- Saving ----

wxXmlDocument DrumSet::GetXmlDocumentDrumSet() const
{
    wxXmlDocument document;
    document.SetVersion("1");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "DRUMSET");
    root->AddAttribute("NAME", _name);
    root->AddAttribute("CREATOR", _creator);
    document.SetRoot(root);
    return document;
}

bool DrumSet::SaveDrumSet(const wxFileName& file)
{
    const bool saved = EquipmentArchive::SaveZip(
        file.GetFullPath(),
        [this](wxZipOutputStream& zip)
        {
            wxXmlDocument profile = GetXmlDocumentDrumSet();
            bool ok = EquipmentArchive::WriteXmlEntry(zip, "DrumSet.drm", profile);
            // SaveDrum stands left of the && so that it runs for each drum even after one has
            // failed; ok stays false from the first failure on.
            for (Drum* drum : {&_snare, &_tenor, &_bass, &_cymbals})
                ok = drum->SaveDrum(zip) && ok;
            // A set without a banner is not saved.
            ok = _banner.IsOk() && EquipmentArchive::WritePngEntry(zip, "Banner.png", _banner) && ok;
            return ok;
        });
    if (saved)
        _fileName = file;
    return saved;
}

bool DrumSet::SaveDrumSet()
{
    // The path comes from the set's name, not from _fileName: a renamed set is written under its
    // new name, and nothing here removes the file it was loaded from.
    wxFileName file;
    if (!EquipmentArchive::FileInFolder(zeq::misc::GetDrumsDir(true), _name, "drum", file))
        return false;
    return SaveDrumSet(file);
}

bool DrumSet::Unload()
{
    // A set with only its profile read returns at once. After a real unload _profileLoaded is
    // false as well, until the profile document is parsed again.
    if (!_loaded)
        return false;
    for (Drum* drum : {&_snare, &_tenor, &_bass, &_cymbals})
        drum->Unload();
    Init();
    return true;
}
