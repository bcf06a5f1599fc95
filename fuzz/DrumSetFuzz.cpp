// The drum-set archive (.drum): its profile as the registry lists it, then the whole set with its
// images as the drum editor loads it (each drum's own nested archive included), written back.
#include "FuzzTarget.h"

#include "EquipmentFuzz.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

#include "foundation/MiscFiles.h"
#include "models/DrumSet.h"

namespace zeq::fuzz
{
namespace
{
wxString InDrums(const wxString& name)
{
    return FileIn(zeq::misc::GetDrumsDir(false), name);
}
} // namespace

std::vector<std::string> Seeds()
{
    wxInitAllImageHandlers();
    const wxString banner = InDrums("SeedBanner.png");
    SolidImage(64, 32, 200).SaveFile(banner, wxBITMAP_TYPE_PNG);
    std::vector<std::string> seeds;
    // A set with a texture on every drum, and one whose drums have only their material documents.
    for (bool textures : {true, false})
    {
        DrumSet set;
        set.SetName("Seed");
        set.SetCreator("fuzz");
        set.LoadBanner(wxFileName(banner));
        unsigned char red = 10;
        if (textures)
            for (const char* drum : {"Snare", "Tenor", "Bass", "Cymbals"})
                set.SetTexture(SolidImage(16, 16, red += 50), drum);
        const wxString path = InDrums("Seed.drum");
        if (set.SaveDrumSet(wxFileName(path)))
            seeds.push_back(FileBytes(path));
    }
    return seeds;
}

void Read(const std::string& input)
{
    const wxString path = InDrums("Input.drum");
    WriteFile(path, input);

    DrumSet profile;
    if (profile.LoadProfile(wxFileName(path)))
        profile.GetXmlDocumentDrumSet();

    DrumSet set;
    const bool loaded = set.LoadDrumSet(wxFileName(path), true);
    for (const char* name : {"Snare", "Tenor", "Bass", "Cymbals"})
    {
        Drum* drum = set.GetDrum(name);
        drum->GetXmlDocumentMaterial();
        drum->GetImage();
    }
    if (loaded)
        set.SaveDrumSet(wxFileName(InDrums("Output.drum")));
    set.Unload();
}
} // namespace zeq::fuzz
