// The flag archive (.flag): its profile as the registry lists it, then the whole flag with its
// images as the flag editor loads it, written back.
#include "FuzzTarget.h"

#include "EquipmentFuzz.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

#include "foundation/MiscFiles.h"
#include "models/Flag.h"

namespace zeq::fuzz
{
namespace
{
wxString InFlags(const wxString& name)
{
    return FileIn(zeq::misc::GetFlagsDir(false), name);
}
} // namespace

// The flag is saved to a file and the file's bytes become the seed, because the flag is saved and
// loaded by path.
std::vector<std::string> Seeds()
{
    wxInitAllImageHandlers();
    Flag flag;
    flag.SetName("Seed");
    flag.SetCreator("fuzz");
    flag.SetTextureImage(SolidImage(32, 32, 200));
    flag.SetShapeImage(SolidImage(16, 16, 255));
    flag.SetBanner(SolidImage(64, 32, 90));
    flag.SetScale(0.5f, 0.25f);
    flag.SetColourOverlay(true);
    flag.SetColour(wxColour(10, 20, 30));
    flag.SetPoleColour(wxColour(1, 2, 3));
    flag.SetAlpha(200);
    const wxString path = InFlags("Seed.flag");
    // A failed save gives an empty list, so no seed is made from a missing or partial file.
    if (!flag.SaveFlag(wxFileName(path)))
        return {};
    return {FileBytes(path)};
}

void Read(const std::string& input)
{
    const wxString path = InFlags("Input.flag");
    // The same file is truncated and rewritten for every input, so nothing of a longer earlier
    // input remains at its end.
    WriteFile(path, input);

    // The profile goes into an object of its own, so the full load below starts from a new Flag.
    Flag profile;
    if (profile.LoadProfile(wxFileName(path)))
        profile.GetXmlDocumentFlag();

    Flag flag;
    if (flag.LoadFlag(wxFileName(path), true))
    {
        flag.GetXmlDocumentFlag();
        flag.GetXmlDocumentMaterial(Flag::kFlagMaterial);
        flag.GetXmlDocumentMaterial(Flag::kPoleMaterial);
        // A flag can load without a usable texture, so the image is tested before it is placed.
        if (flag.GetTextureImage().IsOk())
            Flag::PlaceTexture(flag.GetTextureImage(), flag.GetScaleX(), flag.GetScaleY(), wxIMAGE_QUALITY_NEAREST);
        flag.SaveFlag(wxFileName(InFlags("Output.flag")));
    }
    // This also runs after a failed load.
    flag.Unload();
}
} // namespace zeq::fuzz
