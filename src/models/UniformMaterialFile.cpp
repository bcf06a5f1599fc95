/*
 * Writes a region's material as XML and puts its images beside it under names derived from the
 * region. Write checks its input, saves the text made by Text, then places one image per map. Text
 * and Write both take the image names from MapFileName, so the names in the XML match the copied
 * files. The XML is saved before the images, so a false result can still leave a new material file
 * behind.
 */
#include "models/UniformMaterialFile.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include <cal3d/cal3d.h>
#include <wx/filename.h>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "models/UniformMaterial.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace
{
std::string ColourText(const CalCoreMaterial::Color& colour)
{
    return std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
           std::to_string(colour.blue) + " " + std::to_string(colour.alpha);
}

// The shortest text of at most six significant digits, whatever the locale.
std::string FloatText(float value)
{
    // to_chars ignores the locale, so 0.25 is written with a point everywhere. Six significant
    // digits with sign and exponent fit easily into 32 characters; should the conversion fail, "0"
    // is written.
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Only the three characters that matter in element text are replaced. Quotes stay as they are, so
// the result is not fit for an attribute value.
std::string EscapedXml(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::filesystem::path FsPath(const wxString& path)
{
    return std::filesystem::path(path.utf8_string());
}

// Puts the image at source in place at destination; true when it is there.
bool PlaceImage(const wxString& source, const wxString& destination, const wxString& regionName)
{
    std::error_code ec;
    // Source and destination may be the same file when a uniform is saved in place, and it must
    // not be copied onto itself. With the error code, equivalent reports a missing file as false
    // instead of throwing, and the checks below then decide.
    if (!source.empty() && std::filesystem::equivalent(FsPath(source), FsPath(destination), ec))
        return true;
    if (source.empty() || !wxFileName::FileExists(source))
    {
        ZLOG_ERROR("UniformMaterialFile::Write", "the image '%s' of the region '%s' is missing; '%s' is kept",
                   source, regionName, destination);
        return false;
    }
    return zeq::misc::CopyFile(source, destination);
}
} // namespace

wxString UniformMaterialFile::FileNameFor(const wxString& regionName)
{
    return regionName + "_material.xrf";
}

wxString UniformMaterialFile::MapFileName(const wxString& regionName, int index, const wxString& coreMapFile)
{
    // A core map "skin.png" of the region "Head" becomes "Head.png" for index 0 and
    // "HeadAlpha.png" for index 1. Without an extension no dot is added.
    const wxString extension = wxFileName(coreMapFile).GetExt();
    return regionName + (index == 1 ? "Alpha" : "") + (extension.empty() ? wxString() : "." + extension);
}

std::string UniformMaterialFile::Text(CalCoreMaterial& material, const wxString& regionName)
{
    const int maps = material.getMapCount();
    std::string text = "<MATERIAL VERSION=\"1000\" NUMMAPS=\"" + std::to_string(maps) + "\">\n";
    text += " <AMBIENT>" + ColourText(material.getAmbientColor()) + "</AMBIENT>\n";
    text += " <DIFFUSE>" + ColourText(material.getDiffuseColor()) + "</DIFFUSE>\n";
    text += " <SPECULAR>" + ColourText(material.getSpecularColor()) + "</SPECULAR>\n";
    text += " <SHININESS>" + FloatText(material.getShininess()) + "</SHININESS>\n";
    for (int map = 0; map < maps; ++map)
    {
        const wxString name =
            MapFileName(regionName, map, zeq::codec::FromNarrow(material.getMapFilename(map)));
        // The name is escaped only inside the XML. The file on disk keeps the plain name, which a
        // reader gets back after parsing.
        text += " <MAP>" + EscapedXml(zeq::codec::ToNarrow(name)) + "</MAP>\n";
    }
    return text + "</MATERIAL>\n";
}

bool UniformMaterialFile::Write(const wxString& regionName, const wxString& subFolder,
                                const wxString& fileName, CalCoreMaterial* material,
                                const UniformMaterial& record)
{
    if (material == nullptr)
    {
        ZLOG_ERROR("UniformMaterialFile::Write", "material is NULL for the region '%s'", regionName);
        return false;
    }
    if (!zeq::misc::IsPlainFileName(regionName) || !zeq::misc::IsPlainFileName(fileName))
    {
        ZLOG_ERROR("UniformMaterialFile::Write",
                   "the region '%s' or its material file '%s' is no plain file name", regionName, fileName);
        return false;
    }
    // The path is taken with its closing separator because file names are simply appended to it
    // below.
    const wxString folder = wxFileName::DirName(subFolder).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const std::string text = Text(*material, regionName);
    std::string error;
    if (!zeq::files::SaveFileAtomically(
            folder + fileName, [&](std::ostream& out) { out << text; }, &error))
    {
        ZLOG_ERROR("UniformMaterialFile::Write", "Cannot write the material file '%s': %s", folder + fileName,
                   wxString::FromUTF8(error));
        return false;
    }
    // Stays true only while every image is in place; a material without maps counts as complete.
    bool placed = true;
    for (int map = 0; map < material->getMapCount(); ++map)
    {
        const wxFileName& source = map == 0 ? record.textureFile : record.shapeFile;
        const wxString destination =
            folder + MapFileName(regionName, map, zeq::codec::FromNarrow(material->getMapFilename(map)));
        // PlaceImage stands before the "&&" so that it runs for the later maps even after an
        // earlier one failed.
        placed = PlaceImage(source.GetFullPath(), destination, regionName) && placed;
    }
    return placed;
}
