// Building drum-set and flag archives in tests: zip archives from named entries, PNG bytes of an
// image, files read and written whole.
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
} // namespace zeq::test
