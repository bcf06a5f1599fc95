// The drum-set and flag archives the program starts with: the editors' templates
// "bitmaps/Equipment/DefaultDrumSet.drum" and "DefaultFlag.flag", and the default profiles
// "Drums/Orlo Blue.drum" and "Flags/Flag1.flag" (copied to the user's folders at start-up). Each is a
// zip archive of XML documents and PNG images in the layout the program reads.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include "ContentWriter.h"
#include "Draw.h"
#include "Generators.h"

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies the stream's contents into a string used as a byte container; zero bytes inside it are
// kept.
std::string Bytes(wxMemoryOutputStream& buffer)
{
    std::string bytes(buffer.GetSize(), '\0');
    if (!bytes.empty())
        buffer.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Builds the archive in memory, with the entries in list order. The result is plain bytes, so it
// can itself be an entry of another archive, as DrumSet does. Entries carry the current time, so
// two runs can give different bytes for the same content.
std::string Zip(const Entries& entries)
{
    wxMemoryOutputStream buffer;
    {
        wxZipOutputStream zip(buffer);
        for (const auto& [name, bytes] : entries)
        {
            zip.PutNextEntry(name, wxDateTime::Now());
            zip.Write(bytes.data(), bytes.size());
        }
        // Close writes the archive's directory, without which it is incomplete, so the buffer is
        // read only after this.
        if (!zip.Close())
            throw std::runtime_error("cannot build an equipment archive");
    }
    return Bytes(buffer);
}

// Encodes the colours alone and drops the opacity, so the picture must be painted all over:
// untouched pixels would come out black. The callers here begin by covering the whole area. The
// PNG handler must already be registered, which main does at start.
std::string Png(const Picture& picture)
{
    const std::vector<unsigned char> rgba = picture.Rgba();
    wxImage image(picture.Width(), picture.Height(), false);
    unsigned char* rgb = image.GetData();
    for (std::size_t i = 0, n = static_cast<std::size_t>(picture.Width()) * picture.Height(); i < n; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = rgba[i * 4 + c];
    wxMemoryOutputStream buffer;
    if (!image.SaveFile(buffer, wxBITMAP_TYPE_PNG))
        throw std::runtime_error("cannot write an equipment image");
    return Bytes(buffer);
}

std::string Xml(wxXmlNode* root)
{
    wxXmlDocument document;
    document.SetVersion("1");
    // The document takes ownership of root and deletes the whole tree on return, so callers must
    // not use the node afterwards.
    document.SetRoot(root);
    wxMemoryOutputStream buffer;
    document.Save(buffer, 2);
    return Bytes(buffer);
}

// The text is held in a child node. The element belongs to whichever parent it is added to.
wxXmlNode* Element(const char* name, const std::string& text)
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), wxString::FromUTF8(text)));
    return element;
}

// A material document: the three colours, the shininess and the map elements.
std::string Material(int maps, const std::string& colour, const std::vector<std::pair<const char*, const char*>>& mapElements)
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "MATERIAL");
    root->AddAttribute("VERSION", "1000");
    // The count is written as the caller gives it and is not derived from mapElements.
    root->AddAttribute("NUMMAPS", std::to_string(maps));
    for (const char* label : {"AMBIENT", "DIFFUSE", "SPECULAR"})
        root->AddChild(Element(label, colour));
    root->AddChild(Element("SHININESS", "24.000000"));
    for (const auto& [name, file] : mapElements)
        root->AddChild(Element(name, file));
    return Xml(root);
}

std::string Banner(const std::string& title, unsigned top, unsigned bottom, unsigned accent)
{
    Picture p(512, 256);
    cairo_t* cr = p.Cr();
    cairo_rectangle(cr, 0, 0, 512, 256);
    draw::FillVertical(cr, 0, 256, draw::Hex(top), draw::Hex(bottom));
    // Drops the full rectangle that FillVertical kept, so that only the inset frame is stroked.
    cairo_new_path(cr);
    draw::Use(cr, draw::Hex(accent));
    cairo_set_line_width(cr, 6);
    cairo_rectangle(cr, 12, 12, 488, 232);
    cairo_stroke(cr);
    draw::FitText(cr, title, 256, 128, 420, 80, true, draw::Hex(0xffffff));
    return Png(p);
}

// A drum's wrap: the shell colour with two rims and a band of chevrons.
std::string DrumTexture(unsigned shell, unsigned rim, unsigned band)
{
    Picture p(256, 256);
    cairo_t* cr = p.Cr();
    cairo_rectangle(cr, 0, 0, 256, 256);
    draw::FillVertical(cr, 0, 256, draw::Lighter(draw::Hex(shell), 0.15), draw::Lighter(draw::Hex(shell), -0.2));
    // Without this the rim fill below would still include the full rectangle and paint over the
    // shell gradient.
    cairo_new_path(cr);
    draw::Use(cr, draw::Hex(rim));
    cairo_rectangle(cr, 0, 0, 256, 24);
    cairo_rectangle(cr, 0, 232, 256, 24);
    cairo_fill(cr);
    draw::Use(cr, draw::Hex(band));
    cairo_set_line_width(cr, 10);
    // Starts are 64 apart, from -32 to 224, and each chevron ends where the next begins. Peaks
    // fall on x = 0 and x = 256 alike, so the band meets itself when the picture is wrapped around
    // a drum.
    for (int x = -32; x < 256; x += 64)
    {
        cairo_move_to(cr, x, 160);
        cairo_line_to(cr, x + 32, 96);
        cairo_line_to(cr, x + 64, 160);
    }
    cairo_stroke(cr);
    return Png(p);
}

// Returns an archive of archives: the profile document, one inner zip per drum and a banner. The
// inner zips let each drum use the same entry names, Drum.xrf and Texture.png, without a clash.
// The material refers to its picture by that name, so the two must change together.
std::string DrumSet(const std::string& name, unsigned shell, unsigned rim, unsigned band)
{
    auto* profile = new wxXmlNode(wxXML_ELEMENT_NODE, "DRUMSET");
    profile->AddAttribute("NAME", wxString::FromUTF8(name));
    profile->AddAttribute("CREATOR", "Tremolan");
    Entries entries = {{"DrumSet.drm", Xml(profile)}};
    const std::string colour = "255 255 255 255";
    for (const char* drum : {"Snare", "Tenor", "Bass", "Cymbals"})
    {
        // Cymbals have fixed colours of their own; shell, rim and band apply only to the other
        // drums.
        const bool cymbals = std::string(drum) == "Cymbals";
        const std::string texture =
            cymbals ? DrumTexture(0xc9a43a, 0xe8cf73, 0x9c7a22) : DrumTexture(shell, rim, band);
        entries.emplace_back(std::string(drum) + ".zip",
                             Zip({{"Drum.xrf", Material(1, colour, {{"MAP", "Texture.png"}})},
                                  {"Texture.png", texture}}));
    }
    entries.emplace_back("Banner.png", Banner(name, shell, 0x0a1020, rim));
    return Zip(entries);
}

// The cloth's picture: a diagonal sweep of two colours with a star.
std::string FlagTexture(unsigned first, unsigned second)
{
    Picture p(512, 512);
    cairo_t* cr = p.Cr();
    draw::Use(cr, draw::Hex(first));
    cairo_paint(cr);
    // The triangle below the rising diagonal gets the second colour; the first stays visible above
    // it.
    draw::Path(cr, {{0, 512}, {512, 0}, {512, 512}}, true);
    draw::Use(cr, draw::Hex(second));
    cairo_fill(cr);
    cairo_move_to(cr, 256 + 120, 256);
    // The star has ten corners 36 degrees apart, with radius 120 on even steps and 50 on odd ones.
    // Step 0 is the move above, a tip pointing right; step 2, at 72 degrees, lands near (293,
    // 370).
    for (int i = 1; i < 10; ++i)
    {
        const double angle = i * M_PI / 5;
        const double radius = i % 2 ? 50 : 120;
        cairo_line_to(cr, 256 + radius * std::cos(angle), 256 + radius * std::sin(angle));
    }
    cairo_close_path(cr);
    draw::Use(cr, draw::Hex(0xffffff));
    cairo_fill(cr);
    return Png(p);
}

// The standard outline: white cloth on black, the red channel cutting it out.
std::string FlagShape()
{
    Picture p(256, 256);
    draw::Use(p.Cr(), draw::Hex(0));
    cairo_paint(p.Cr());
    // The cloth spans the full width and runs from y = 25.6 to 230.4, the same proportions as the
    // "Standard" shape in FlagShapes.
    cairo_rectangle(p.Cr(), 0, 256 * 0.1, 256, 256 * 0.8);
    draw::Use(p.Cr(), draw::Hex(0xffffff));
    cairo_fill(p.Cr());
    return Png(p);
}

// Packs the profile, the materials for cloth and pole, and their pictures into one flat archive.
// The cloth's material names Texture.png and Shape.png, which must match the entry names below.
// The banner runs from the first colour to the second with a white frame.
std::string Flag(const std::string& name, unsigned first, unsigned second)
{
    auto* profile = new wxXmlNode(wxXML_ELEMENT_NODE, "FLAG");
    profile->AddAttribute("NAME", wxString::FromUTF8(name));
    profile->AddAttribute("CREATOR", "Tremolan");
    profile->AddChild(Element("SCALEX", "1.000000"));
    profile->AddChild(Element("SCALEY", "1.000000"));
    profile->AddChild(Element("COLOUR_OVERLAY", "0"));
    return Zip({{"Flag.flg", Xml(profile)},
                {"Flag.xrf", Material(2, "255 255 255 255", {{"MAP", "Texture.png"}, {"MAP_ALPHA", "Shape.png"}})},
                {"Pole.xrf", Material(1, "200 200 200 255", {})},
                {"Texture.png", FlagTexture(first, second)},
                {"Shape.png", FlagShape()},
                {"Banner.png", Banner(name, first, second, 0xffffff)}});
}
} // namespace

void GenerateEquipmentProfiles(ContentWriter& out)
{
    // The archives go through SaveText because it writes bytes unchanged; "zip" is the format
    // noted in the manifest, whatever the file's extension.
    out.SaveText("bitmaps/Equipment/DefaultDrumSet.drum", DrumSet("Default", 0x8a8f98, 0xd8d8d8, 0x5a5f68), "zip");
    out.SaveText("Drums/Orlo Blue.drum", DrumSet("Orlo Blue", 0x1d4fa0, 0xe0e4ee, 0xf2c230), "zip");
    out.SaveText("bitmaps/Equipment/DefaultFlag.flag", Flag("Default", 0xf0f0f0, 0xc8c8c8), "zip");
    out.SaveText("Flags/Flag1.flag", Flag("Flag1", 0x1d3f7a, 0xb01c2e), "zip");
}
