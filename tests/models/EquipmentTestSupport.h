// Building drum-set and flag archives in tests: zip archives from named entries, PNG bytes of an
// image, files read and written whole, drum and flag archives that load.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

namespace zeq::test
{
using NamedEntries = std::vector<std::pair<std::string, std::string>>;

inline std::string StreamBytes(wxMemoryOutputStream& buffer)
{
    std::string bytes(buffer.GetSize(), '\0');
    if (!bytes.empty())
        buffer.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline std::string ZipBytes(const NamedEntries& entries)
{
    wxMemoryOutputStream buffer;
    {
        wxZipOutputStream zip(buffer);
        for (const auto& [name, bytes] : entries)
        {
            zip.PutNextEntry(name);
            zip.Write(bytes.data(), bytes.size());
        }
        zip.Close();
    }
    return StreamBytes(buffer);
}

inline std::string PngBytes(const wxImage& image)
{
    wxMemoryOutputStream buffer;
    image.SaveFile(buffer, wxBITMAP_TYPE_PNG);
    return StreamBytes(buffer);
}

// A solid image of that size and colour.
inline wxImage SolidImage(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    return image;
}

inline void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.utf8_string(), std::ios::binary);
    out << bytes;
}

inline std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A material document with the given colour strings and the elements after them.
inline std::string MaterialXml(const std::string& numMaps, const std::string& colours, const std::string& rest)
{
    return "<?xml version=\"1\"?>\n<MATERIAL VERSION=\"1000\" NUMMAPS=\"" + numMaps + "\">" + colours + rest +
           "</MATERIAL>\n";
}

// The colours of a drum material document.
inline const std::string kDrumColours =
    "<AMBIENT>10 20 30 255</AMBIENT><DIFFUSE>40 50 60 255</DIFFUSE><SPECULAR>70 80 90 255</SPECULAR>"
    "<SHININESS>3.5</SHININESS>";

// A drum archive whose material maps the texture.
inline std::string DrumArchive(const std::string& texture, bool textureFirst = false)
{
    const std::string document = MaterialXml("1", kDrumColours, "<MAP>Texture.png</MAP>");
    if (textureFirst)
        return ZipBytes({{"Texture.png", texture}, {"Drum.xrf", document}});
    return ZipBytes({{"Drum.xrf", document}, {"Texture.png", texture}});
}

// A flag profile document.
inline std::string FlagProfile(const std::string& name, const std::string& children = "")
{
    return "<FLAG NAME=\"" + name + "\" CREATOR=\"t\">" + children + "</FLAG>";
}

// A flag archive; the entries after the profile can be replaced.
inline std::string FlagArchive(const std::string& name, const std::string& children = "",
                               const std::string& shapeEntry = "Shape.png")
{
    return ZipBytes({{"Flag.flg", FlagProfile(name, children)},
                     {"Flag.xrf", MaterialXml("2", "<DIFFUSE>255 255 255 200</DIFFUSE>",
                                              "<SHININESS>5</SHININESS><MAP>Texture.png</MAP><MAP_ALPHA>Shape.png</MAP_ALPHA>")},
                     {"Pole.xrf", MaterialXml("1", "<DIFFUSE>9 8 7 255</DIFFUSE>", "")},
                     {"Texture.png", PngBytes(SolidImage(64, 64, 200, 10, 10))},
                     {shapeEntry, PngBytes(SolidImage(32, 32, 255, 255, 255))}});
}
} // namespace zeq::test
