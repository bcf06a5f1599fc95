// The flag archive (.flag): its profile as the registry lists it, then the whole flag with its
// images as the flag editor loads it, written back.
#include "FuzzTarget.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

#include "foundation/MiscFiles.h"
#include "models/Flag.h"

namespace zeq::fuzz
{
namespace
{
wxImage Solid(int width, int height, unsigned char red)
{
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), red, 40, 80);
    return image;
}

wxString InFlags(const wxString& name)
{
    std::filesystem::create_directories(zeq::misc::GetFlagsDir(false).utf8_string());
    return zeq::misc::GetFlagsDir(true) + name;
}

std::string FileBytes(const wxString& path)
{
    std::ifstream in(std::string(path.utf8_string()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace

std::vector<std::string> Seeds()
{
    wxInitAllImageHandlers();
    Flag flag;
    flag.SetName("Seed");
    flag.SetCreator("fuzz");
    flag.SetTextureImage(Solid(32, 32, 200));
    flag.SetShapeImage(Solid(16, 16, 255));
    flag.SetBanner(Solid(64, 32, 90));
    flag.SetScale(0.5f, 0.25f);
    flag.SetColourOverlay(true);
    flag.SetColour(wxColour(10, 20, 30));
    flag.SetPoleColour(wxColour(1, 2, 3));
    flag.SetAlpha(200);
    const wxString path = InFlags("Seed.flag");
    if (!flag.SaveFlag(wxFileName(path)))
        return {};
    return {FileBytes(path)};
}

void Read(const std::string& input)
{
    const wxString path = InFlags("Input.flag");
    std::ofstream(std::string(path.utf8_string()), std::ios::binary | std::ios::trunc) << input;

    Flag profile;
    if (profile.LoadProfile(wxFileName(path)))
        profile.GetXmlDocumentFlag();

    Flag flag;
    if (flag.LoadFlag(wxFileName(path), true))
    {
        flag.GetXmlDocumentFlag();
        flag.GetXmlDocumentMaterial(Flag::kFlagMaterial);
        flag.GetXmlDocumentMaterial(Flag::kPoleMaterial);
        if (flag.GetTextureImage().IsOk())
            Flag::PlaceTexture(flag.GetTextureImage(), flag.GetScaleX(), flag.GetScaleY(), wxIMAGE_QUALITY_NEAREST);
        flag.SaveFlag(wxFileName(InFlags("Output.flag")));
    }
    flag.Unload();
}
} // namespace zeq::fuzz
