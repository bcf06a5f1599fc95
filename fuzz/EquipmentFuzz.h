// What the drum-set and flag targets share: small images for their seeds, and files in the user's
// equipment folders (below the target's own user folders).
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/image.h>
#include <wx/string.h>

namespace zeq::fuzz
{
inline wxImage SolidImage(int width, int height, unsigned char red)
{
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), red, 40, 80);
    return image;
}

// The folder (given without a trailing separator) made when missing, and the file name in it.
inline wxString FileIn(const wxString& folder, const wxString& name)
{
    std::filesystem::create_directories(folder.utf8_string());
    return folder + "/" + name;
}

inline std::string FileBytes(const wxString& path)
{
    std::ifstream in(std::string(path.utf8_string()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const wxString& path, const std::string& bytes)
{
    std::ofstream(std::string(path.utf8_string()), std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace zeq::fuzz
